/*
 * Checks how a MaterialConfig turns into a material: the shader is chosen by its name, and the
 * mask picture is read from its path and shared by materials that name the same path. One test
 * walks the shipped patterns, which needs both the asset database and a Database source in place
 * before MaterialConfig::Find can work. The others read small JSON records to reach failures and
 * the read-ahead. A mask that cannot be read costs the material its mask and logs an error, but
 * the material itself is still made.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "framework/runner/Runner.h"
#include "jigsaw/config/MaskReadAhead.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "platform/assets/Assets.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"

class MaterialConfigTest : public GameTest {
protected:
    void TearDown() override
    {
        // The asset database is a local of the test body and is already destroyed here, so the
        // pointer to it is cleared before the base class tears down.
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }
};

TEST_F(MaterialConfigTest, EveryShippedPatternNamesItsThreeMaterials)
{
    AssetDatabase assets;
    ASSERT_TRUE(assets.LoadFolder(QStringLiteral(":/assets/config")));
    Assets::SetDatabase(&assets);
    auto* master = assets.Find<ScriptableSource>(QStringLiteral("MasterData"));
    ASSERT_TRUE(master);
    Database::AddSource(std::make_shared<DatabaseSource>(master->Generate(), DatabaseSource::LOW_PRIORITY));
    const auto* patterns = Database::Find<PatternsConfig>();
    ASSERT_TRUE(patterns);
    // The fixed count keeps the loop below from passing on an empty list.
    ASSERT_EQ(patterns->configs.size(), 7u);
    // Capturing starts after the set-up, so the error check at the end covers the lookups in the
    // loop.
    LogCapture log;
    for (const PatternConfig* pattern : patterns->configs) {
        SCOPED_TRACE(pattern->Name().toStdString());
        const MaterialPtr piece = MaterialConfig::Find(pattern->pieceMask);
        const MaterialPtr shadow = MaterialConfig::Find(pattern->pieceShadowMask);
        const MaterialPtr outline = MaterialConfig::Find(pattern->pictureMask);
        // A fatal check, because the lines below dereference all three.
        ASSERT_TRUE(piece && shadow && outline);
        EXPECT_EQ(piece->shader, Material::Shader::PieceMask);
        EXPECT_EQ(shadow->shader, Material::Shader::PieceShadow);
        EXPECT_EQ(outline->shader, Material::Shader::PictureMask);
        ASSERT_TRUE(piece->mask && outline->mask);
        EXPECT_EQ(piece->mask, shadow->mask); // one picture for both
        EXPECT_NE(piece->mask, outline->mask);
        EXPECT_EQ(piece->mask->size(), QSize(1024, 1024));
        // Asked again, the same shared material.
        EXPECT_EQ(MaterialConfig::Find(pattern->pieceMask), piece);
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(MaterialConfigTest, AMaskThatCannotBeReadGivesAnEmptyMaskAndAnError)
{
    MaterialConfig config;
    ASSERT_TRUE(AssetJson::Read(R"({"shader":"PieceMask","mask":"Patterns/none/mask.png"})", config));
    // The JSON carries no name, and the error message quotes the one set here.
    config.SetName(QStringLiteral("Broken"));
    LogCapture log;
    const MaterialPtr material = config.Material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader, Material::Shader::PieceMask);
    EXPECT_FALSE(material->mask);
    EXPECT_EQ(log.Texts(LogLevel::Error),
        QStringList{QStringLiteral("Material Broken cannot read its mask Patterns/none/mask.png")});

    // An unknown shader is logged and draws the plain sprite; an unknown name gives nothing.
    MaterialConfig odd;
    odd.shader = QStringLiteral("Glow");
    odd.SetName(QStringLiteral("Odd"));
    EXPECT_EQ(odd.Material()->shader, Material::Shader::Sprite);
    EXPECT_FALSE(MaterialConfig::Find(QStringLiteral("Missing")));
    // One error each for the unreadable mask, the unknown shader and the unknown name.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3);
}

TEST_F(MaterialConfigTest, MasksReadAheadAreSharedByTheirMaterialsAndAFailedOneIsLoggedByItsMaterial)
{
    // Finish gives a routine that advances as the runner steps it, so the runner has to exist
    // before StartRoutine.
    AddRunner();
    const auto make = [](MaterialConfig& config, const char* name, const char* json) {
        EXPECT_TRUE(AssetJson::Read(json, config));
        config.SetName(QString::fromLatin1(name));
    };
    MaterialConfig piece;
    MaterialConfig shadow;
    MaterialConfig broken;
    MaterialConfig plain;
    make(piece, "Piece", R"({"shader":"PieceMask","mask":"Patterns/6_36/mask.png"})");
    make(shadow, "Shadow", R"({"shader":"PieceShadow","mask":"Patterns/6_36/mask.png"})");
    make(broken, "Broken", R"({"shader":"PieceMask","mask":"Patterns/none/mask.png"})");
    make(plain, "Plain", R"({"shader":"Sprite"})");
    // Reading the JSON does not load the picture; the mask stays unread until something asks for
    // it.
    EXPECT_TRUE(piece.MaskUnread());
    EXPECT_FALSE(plain.MaskUnread()); // takes no mask

    LogCapture log;
    // The list mixes two configs with one path, one whose file does not exist and one that takes
    // no mask.
    const MaskReadAhead masks({&piece, &shadow, &broken, &plain});
    const RoutineHandle reading = Runner::StartRoutine(masks.Finish());
    ASSERT_TRUE(WaitFor([&] { return !reading.IsRunning(); }));
    // The broken one is included: a failed read also counts as done.
    for (const MaterialConfig* made : {&piece, &shadow, &broken})
        EXPECT_FALSE(made->MaskUnread()) << made->Name().toStdString();
    ASSERT_TRUE(piece.Material()->mask);
    EXPECT_EQ(piece.Material()->mask->size(), QSize(1024, 1024));
    EXPECT_EQ(shadow.Material()->mask, piece.Material()->mask); // one picture for both
    EXPECT_FALSE(broken.Material()->mask);
    // Exactly one line is expected, so the read-ahead and the material must not both log the
    // failure.
    EXPECT_EQ(log.Texts(LogLevel::Error),
        QStringList{QStringLiteral("Material Broken cannot read its mask Patterns/none/mask.png")});
}
