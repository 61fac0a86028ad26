// Every face the windows ask for resolves to one of the faces named for it, and that
// face is scalable: no bitmap face drawn thin, no serif face standing in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "ui/appearance.h"

namespace drobinek {
namespace {

struct Face {
    const char* name;
    QFont (*font)();  // made once the application exists
    QStringList (*families)();
};
void PrintTo(const Face& f, std::ostream* o) { *o << f.name; }

class Faces : public ::testing::TestWithParam<Face> {};

TEST_P(Faces, resolveToANamedScalableFace) {
    const QFont font = GetParam().font();
    const QFontInfo info(font);
    EXPECT_TRUE(GetParam().families().contains(info.family())) << info.family().toStdString();
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName())) << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), font.pixelSize());
    EXPECT_EQ(info.bold(), font.bold());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Faces,
    ::testing::Values(Face{"next_button", [] { return SansSerif(21, true); }, SansSerifFamilies},
                      Face{"dialog", [] { return DialogFont(); }, DialogFamilies},
                      Face{"dialog_label", [] { return DialogFont(17, true); }, DialogFamilies},
                      Face{"about_text", [] { return Tahoma(13); }, TahomaFamilies}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Faces, noBitmapFaceIsAskedFor) {
    for (const QStringList& l : {SansSerifFamilies(), DialogFamilies(), TahomaFamilies()})
        EXPECT_FALSE(l.contains(QStringLiteral("MS Sans Serif"))) << l.join(QLatin1Char(',')).toStdString();
}

}  // namespace
}  // namespace drobinek
