// make_masks [--seed N] [--size TEXELS] [--config CONFIG_DIR] [--out CONTENT_DIR]
// Writes the mask and outline pictures of every pattern the patterns' configuration lists,
// each to the content path its configuration names.
#include "app/GameAssets.h"
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/patterns/PatternCreatorConfig.h"
#include "jigsaw/patterns/PatternMaskPainter.h"
#include "platform/assets/AssetDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <random>

namespace {

bool Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // 100 is the seed the shipped pictures were drawn with.
    parser.addOptions({{"seed", "Random seed of the cuts.", "seed", "100"},
        {"size", "Side of the square pictures in texels.", "texels", "1024"},
        {"config", "The configuration folder.", "dir", "assets/config"},
        {"out", "The content folder.", "dir", "assets/content"}});
    parser.process(app);

    RegisterGameAssets();
    AssetDatabase assets;
    assets.LoadFolder(parser.value("config"));
    const auto* patterns = assets.Find<PatternsConfig>(QStringLiteral("PatternsConfig"));
    const auto* colors = assets.Find<ColorMaskConfig>(QStringLiteral("ColorMaskConfig"));
    if (!patterns || !colors || colors->colors.size() < 4) {
        std::fprintf(stderr, "%s holds no patterns or no four tint colours\n", qPrintable(parser.value("config")));
        return 1;
    }

    const unsigned seed = parser.value("seed").toUInt();
    const int size = parser.value("size").toInt();
    const QString out = parser.value("out") + u'/';
    for (const PatternConfig* config : patterns->configs) {
        const auto* outline = assets.Find<MaterialConfig>(config->pictureMask);
        if (config->number < 1 || config->textureMask.isEmpty() || !outline || outline->mask.isEmpty()) {
            std::fprintf(stderr, "pattern %s names no mask or outline picture\n", qPrintable(config->Name()));
            return 1;
        }
        // One generator a pattern, so each pattern's cut depends only on the seed.
        std::mt19937 random(seed);
        const PatternCreatorConfig pattern = PatternCreatorConfig::Generate(config->number, random);
        if (!Save(PatternMaskPainter::DrawMask(pattern, *colors, size), out + config->textureMask)
            || !Save(PatternMaskPainter::DrawOutline(pattern, size), out + outline->mask))
            return 1;
    }
    return 0;
}
