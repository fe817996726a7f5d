// make_masks [--seed N] [--size TEXELS] [--colors ColorMaskConfig.json] [--out CONTENT_DIR]
// Writes <out>/Patterns/<key>/mask.png and outline.png for every shipped pattern.
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/patterns/PatternCreatorConfig.h"
#include "jigsaw/patterns/PatternMaskPainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // 100 is the seed the shipped pictures were drawn with.
    parser.addOptions({{"seed", "Random seed of the cuts.", "seed", "100"},
        {"size", "Side of the square pictures in texels.", "texels", "1024"},
        {"colors", "The tint colours.", "file", "assets/config/ColorMaskConfig.json"},
        {"out", "The content folder.", "dir", "assets/content"}});
    parser.process(app);

    QFile colorFile(parser.value("colors"));
    if (!colorFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(colorFile.fileName()));
        return 1;
    }
    ColorMaskConfig colors;
    const nlohmann::json file = nlohmann::json::parse(colorFile.readAll().toStdString());
    for (const auto& c : file.at("colors"))
        colors.colors.push_back(
            QColor::fromRgbF(c.value("r", 0.0f), c.value("g", 0.0f), c.value("b", 0.0f), c.value("a", 1.0f)));

    const unsigned seed = parser.value("seed").toUInt();
    const int size = parser.value("size").toInt();
    struct Pattern {
        const char* key;
        int number;
    };
    for (const Pattern p : {Pattern{"6_36", 6}, {"8_64", 8}, {"9_81", 9}, {"10_100", 10}}) {
        // One generator a pattern, so each pattern's cut depends only on the seed.
        std::mt19937 random(seed);
        const PatternCreatorConfig pattern = PatternCreatorConfig::Generate(p.number, random);
        const QString folder = parser.value("out") + "/Patterns/" + p.key;
        QDir().mkpath(folder);
        if (!PatternMaskPainter::DrawMask(pattern, colors, size).save(folder + "/mask.png")
            || !PatternMaskPainter::DrawOutline(pattern, size).save(folder + "/outline.png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            return 1;
        }
        std::printf("%s\n", qPrintable(folder));
    }
    return 0;
}
