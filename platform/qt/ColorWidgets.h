#pragma once

// The parts of the colour dialog that its template only holds places for: the grids of
// colour swatches, the spectrum of hues and saturations, the luminance bar and the preview of
// the current colour. Each says what the player picks through a callback and shows what it
// is given; the dialog ties them together.

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

#include "platform/ColorModel.h"
#include "platform/WinTypes.h"

namespace platform {

class ColorSwatchGrid;

// One colour of a grid: a sunken well, framed in black while it is the chosen colour and
// with a dotted focus rectangle while it has the keyboard. The whole cell takes clicks.
class ColorSwatch final : public QAbstractButton {
public:
    ColorSwatch(ColorSwatchGrid& grid, int index);

    win::COLORREF Color() const { return m_color; }
    void SetColor(win::COLORREF color);
    int Index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A click always chooses: it never unchecks the chosen swatch.
    void nextCheckState() override { setChecked(true); }

private:
    ColorSwatchGrid& m_grid;
    int m_index;
    win::COLORREF m_color = 0;
};

// A grid of swatches, one tab stop: the arrows move through it and choose as they go. The
// grid itself only passes the focus on (its label's mnemonic gives it), and stays out of
// the tab chain.
class ColorSwatchGrid final : public QWidget {
public:
    // The colours row by row, `columns` to a row.
    ColorSwatchGrid(int columns, int rows, std::span<const win::COLORREF> colors, QWidget* parent);

    // Told the index of each swatch the player chooses.
    std::function<void(int)> chosen;

    int Count() const { return static_cast<int>(m_swatches.size()); }
    ColorSwatch* Swatch(int index) const { return m_swatches[static_cast<std::size_t>(index)]; }
    int Current() const { return m_current; }

    // Where the keyboard is in the grid: the one swatch that Tab reaches.
    void SetCurrent(int index);
    // Frames the swatch of the chosen colour; -1 frames none.
    void Select(int index);
    // The first swatch of `color`; -1 if none has it.
    int Find(win::COLORREF color) const;
    // Makes the swatch current and chosen, and tells `chosen`.
    void Choose(int index);
    // Left and Right run on through the rows, Up and Down wrap within the column; false for
    // any other key.
    bool Move(int from, int key);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_columns;
    int m_rows;
    int m_current = 0;
    std::vector<ColorSwatch*> m_swatches;
};

// Hue across, saturation up, at half luminance; the cross marks the current colour.
class ColorSpectrum final : public QWidget {
public:
    explicit ColorSpectrum(QWidget* parent);

    std::function<void(int hue, int sat)> picked;

    void SetMark(int hue, int sat);
    // Where the colour of `hue` and `sat` is drawn, in the spectrum's own pixels.
    QPoint Point(int hue, int sat) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Pick(QPoint point);

    QImage m_image;
    int m_hue = 0;
    int m_sat = 0;
};

// The current hue and saturation from white at the top to black at the bottom, with an
// arrow beside it at the current luminance.
class LuminanceBar final : public QWidget {
public:
    LuminanceBar(int barWidth, QWidget* parent);

    std::function<void(int lum)> picked;

    void Set(const HLS& hls);
    // Where the luminance `lum` is drawn, in the bar's own pixels.
    int Y(int lum) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect Bar() const { return QRect(0, 0, m_barWidth, height()); }
    void Pick(QPoint point);

    int m_barWidth;
    HLS m_hls;
};

// The current colour, beside the solid colour nearest to it (the same on a display of
// millions of colours).
class ColorPreview final : public QWidget {
public:
    explicit ColorPreview(QWidget* parent);
    void SetColor(win::COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    win::COLORREF m_color = 0;
};

} // namespace platform
