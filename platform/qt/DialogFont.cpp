#include "platform/qt/DialogFont.h"

#include <QFontDatabase>

#include <algorithm>
#include <array>

#include "platform/qt/QtText.h"

namespace platform {

namespace {

using namespace std::string_view_literals;

constexpr std::array kSongFonts{"宋体"sv, "SimSun"sv, "新宋体"sv, "NSimSun"sv};

// Ming-style faces for the Song fonts; AR PL UMing at 9 points has the same 6 by 12 pixel
// cell as the font the about box was drawn in.
constexpr std::array kSerifStandIns{"SimSun"sv, "宋体"sv, "AR PL UMing CN"sv, "AR PL SungtiL GB"sv,
    "Noto Serif CJK SC"sv, "Source Han Serif SC"sv, "Songti SC"sv};

// Every dialog ends its list with these, so that Chinese text always finds its glyphs.
constexpr std::array kSansStandIns{"WenQuanYi Micro Hei"sv, "Noto Sans CJK SC"sv,
    "Source Han Sans SC"sv, "Microsoft YaHei"sv, "PingFang SC"sv, "Droid Sans Fallback"sv};

bool IsSongFont(std::string_view name)
{
    return std::find(kSongFonts.begin(), kSongFonts.end(), name) != kSongFonts.end();
}

} // namespace

QStringList DialogFontFamilies(std::string_view fontName)
{
    QStringList families;
    const auto add = [&families](std::string_view family) {
        const QString name = ToQString(family);
        if (!name.isEmpty() && !families.contains(name)) {
            families << name;
        }
    };
    // The system font is a bitmap font that no scalable font list carries, so it goes
    // straight to the stand-ins.
    if (fontName != kSystemFontName) {
        add(fontName);
    }
    if (IsSongFont(fontName)) {
        std::for_each(kSerifStandIns.begin(), kSerifStandIns.end(), add);
    }
    std::for_each(kSansStandIns.begin(), kSansStandIns.end(), add);
    return families;
}

QFont DialogFont(std::string_view fontName, int pointSize)
{
    QStringList installed;
    for (const QString& family : DialogFontFamilies(fontName)) {
        if (QFontDatabase::hasFamily(family)) {
            installed << family;
        }
    }
    QFont font;
    if (!installed.isEmpty()) {
        font.setFamilies(installed);
    }
    font.setStyleHint(IsSongFont(fontName) ? QFont::Serif : QFont::SansSerif);
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    return font;
}

} // namespace platform
