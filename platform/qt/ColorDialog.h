#pragma once

// The framework's colour-choosing dialog: the 48 basic colours and 16 custom ones in grids of
// swatches, and behind "规定自定义颜色(D) >>" a spectrum, a luminance bar and fields for hue,
// saturation and luminance (0..240) and red, green and blue (0..255). It is laid out from
// its own template in dialog units, like the game's dialogs.

#include <array>
#include <vector>

#include "platform/ColorModel.h"
#include "platform/WinTypes.h"
#include "platform/qt/DialogTemplate.h"

class QAbstractButton;
class QLineEdit;

namespace platform {

// The ids of the dialog's controls, as the framework numbers them.
namespace color_dialog {
inline constexpr int kLumScroll = 702;
inline constexpr int kHue = 703;
inline constexpr int kSat = 704;
inline constexpr int kLum = 705;
inline constexpr int kRed = 706;
inline constexpr int kGreen = 707;
inline constexpr int kBlue = 708;
inline constexpr int kCurrent = 709;
inline constexpr int kRainbow = 710;
inline constexpr int kAdd = 712;
inline constexpr int kMix = 719;
inline constexpr int kBasicBox = 720;
inline constexpr int kCustomBox = 721;
inline constexpr int kBasicLabel = 730;
inline constexpr int kCustomLabel = 731;
inline constexpr int kSolidLeft = 732;
inline constexpr int kSolidRight = 733;
inline constexpr int kHueLabel = 734;
inline constexpr int kSatLabel = 735;
inline constexpr int kLumLabel = 736;
inline constexpr int kRedLabel = 737;
inline constexpr int kGreenLabel = 738;
inline constexpr int kBlueLabel = 739;

inline constexpr int kBasicColumns = 8;
inline constexpr int kBasicRows = 6;
inline constexpr int kCustomRows = 2;
inline constexpr int kCustomCount = kBasicColumns * kCustomRows;

// The dialog's width in dialog units before and after it unfolds; its height stays.
inline constexpr int kFoldedWidth = 150;
inline constexpr int kUnfoldedWidth = 306;
inline constexpr int kHeight = 184;

// The basic colours, row by row. The seventh of the last row repeats the one above it.
inline constexpr std::array<win::COLORREF, kBasicColumns * kBasicRows> kBasicColors{
    win::RGB(255, 128, 128), win::RGB(255, 255, 128), win::RGB(128, 255, 128),
    win::RGB(0, 255, 128), win::RGB(128, 255, 255), win::RGB(0, 128, 255), win::RGB(255, 128, 192),
    win::RGB(255, 128, 255), //
    win::RGB(255, 0, 0), win::RGB(255, 255, 0), win::RGB(128, 255, 0), win::RGB(0, 255, 64),
    win::RGB(0, 255, 255), win::RGB(0, 128, 192), win::RGB(128, 128, 192), win::RGB(255, 0, 255), //
    win::RGB(128, 64, 64), win::RGB(255, 128, 64), win::RGB(0, 255, 0), win::RGB(0, 128, 128),
    win::RGB(0, 64, 128), win::RGB(128, 128, 255), win::RGB(128, 0, 64), win::RGB(255, 0, 128), //
    win::RGB(128, 0, 0), win::RGB(255, 128, 0), win::RGB(0, 128, 0), win::RGB(0, 128, 64),
    win::RGB(0, 0, 255), win::RGB(0, 0, 160), win::RGB(128, 0, 128), win::RGB(128, 0, 255), //
    win::RGB(64, 0, 0), win::RGB(128, 64, 0), win::RGB(0, 64, 0), win::RGB(0, 64, 64),
    win::RGB(0, 0, 128), win::RGB(0, 0, 64), win::RGB(64, 0, 64), win::RGB(64, 0, 128), //
    win::RGB(0, 0, 0), win::RGB(128, 128, 0), win::RGB(128, 128, 64), win::RGB(128, 128, 128),
    win::RGB(64, 128, 128), win::RGB(192, 192, 192), win::RGB(64, 0, 64), win::RGB(255, 255, 255)};
} // namespace color_dialog

class ColorSwatchGrid;
class ColorSpectrum;
class LuminanceBar;
class ColorPreview;

class CColorDialog : public TemplateDialog {
public:
    // The colour the dialog opens on; flags as the framework takes them (none is used: the
    // dialog always opens folded, without a help button).
    explicit CColorDialog(
        win::COLORREF initial = 0, win::DWORD flags = 0, QWidget* parent = nullptr);
    ~CColorDialog() override;

    // The colour chosen (the one opened on until something else is chosen).
    win::COLORREF GetColor() const { return m_color; }
    void SetCurrentColor(win::COLORREF color);

    // The custom colours every dialog of the run shows and fills; white at first.
    static std::array<win::COLORREF, color_dialog::kCustomCount>& GetSavedCustomColors();

    bool IsUnfolded() const { return m_unfolded; }
    QAbstractButton* BasicSwatch(int index) const;
    QAbstractButton* CustomSwatch(int index) const;
    QWidget* BasicGrid() const;
    QWidget* CustomGrid() const;
    QWidget* Spectrum() const;
    QWidget* LumBar() const;
    QWidget* Preview() const;
    QLineEdit* Field(int id) const;
    // Where the spectrum and the luminance bar show the current colour, in their own pixels.
    QPoint SpectrumPoint(int hue, int sat) const;
    int LumBarY(int lum) const;

protected:
    bool OnInitDialog() override;

private:
    enum class Source { Swatch, Fields, Other };

    void ChooseRGB(win::COLORREF color, Source source, const QLineEdit* editing = nullptr);
    void ChooseHLS(const HLS& hls, Source source, const QLineEdit* editing = nullptr);
    void ShowColor(const QLineEdit* editing);
    void FieldEdited(QLineEdit* field);
    void Unfold();
    void AddCustomColor();
    QWidget* Replace(int placeholderId, QWidget* widget);

    win::COLORREF m_color = 0;
    HLS m_hls;
    bool m_unfolded = false;
    ColorSwatchGrid* m_basic = nullptr;
    ColorSwatchGrid* m_custom = nullptr;
    ColorSpectrum* m_spectrum = nullptr;
    LuminanceBar* m_lumBar = nullptr;
    ColorPreview* m_preview = nullptr;
};

} // namespace platform
