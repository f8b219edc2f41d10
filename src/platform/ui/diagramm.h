#pragma once
// A line chart of 560 points with an upper and a lower reference line, as
// the live charts of the program use it:
//  - setDaten() takes the whole 4 x 560 array (row 0 labels, row 1 values,
//    rows 2 and 3 the upper and lower line); an empty or invalid cell, or a
//    value that is no finite number, is no point. redraw() draws what was
//    handed last; up to the largest numbers, every point has its place.
//  - the value axis's bottom and top are read and written; redraw() widens
//    them when a point lies outside, so every point stays visible, and the
//    read-back then shows the widened range;
//  - the vertical tick interval (a negative one is drawn by its size, 0 as 1)
//    and the horizontal tick frequency (kept; the point axis shows no grid);
//  - colours written 0xBBGGRR: the background, and by index 0 the value
//    curve, 1 the plot area, 2 the reference lines and the axis text;
//  - aktiviert runs on a double-click (no arguments).
// No animations. The chart paints itself: a redraw costs a few polylines,
// not a rebuilt scene (the live charts redraw while the rig streams).
#include <QPolygonF>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

using DiagrammDaten = std::array<std::array<QVariant, 560>, 4>;

class Diagramm : public QWidget {
public:
    explicit Diagramm(QWidget* parent = nullptr);
    ~Diagramm() override;

    void setDaten(const DiagrammDaten& d);
    void redraw();

    double achseUnten() const { return m_unten; }
    double achseOben() const { return m_oben; }
    void setAchseUnten(double w);
    void setAchseOben(double w);

    int tickInterval() const { return m_tick; }
    void setTickInterval(int t);
    int horizontaleTickFrequenz() const { return m_hFrequenz; }
    void setHorizontaleTickFrequenz(int f) { m_hFrequenz = f; }

    void setFarbe(long bgr);
    void setFarbeIndex(long bgr, int index);

    std::function<void()> aktiviert;

    // How often redraw() ran (for tests and the benchmark).
    long redraws() const { return m_redraws; }
    // The drawing surface (a double-click on it activates the chart).
    QWidget* ansicht() { return this; }
    // The points drawn now, in chart units (index, value): the value curve,
    // the upper and the lower line.
    const QPolygonF& punkte(int reihe) const { return m_punkte[size_t(reihe)]; }
    // The value axis as drawn: bottom, top, tick interval.
    std::array<double, 3> achse() const { return m_angewandt; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void achseAnwenden();
    DiagrammDaten m_daten;
    std::array<QPolygonF, 3> m_punkte;
    QColor m_hintergrund = Qt::white, m_kurve, m_fläche, m_linien;
    double m_unten = 0, m_oben = 100;
    int m_tick = 100;
    int m_hFrequenz = 1000;
    long m_redraws = 0;
    std::array<double, 3> m_angewandt{{-1e300, -1e300, -1e300}};   // range and tick on the axis now
    long m_farbe = -1;
    std::array<long, 3> m_farben{{-1, -1, -1}};
};

// A colour written 0xBBGGRR.
QColor fnc_FarbeBGR(long bgr);

// The ticks of a value axis from `unten` to `oben` that get a grid line and a
// label, on a plot `pixelHöhe` high with labels `textHöhe` high: every
// multiple of the tick interval `tick` where they lie far enough apart,
// else every 2nd, 5th, 10th, 20th, ... such multiple, so that no two labels
// overlap. Never more ticks than the height has room for, whatever the range
// (up to the largest numbers); none for a range or interval that is no number.
std::vector<double> fnc_Achsenstriche(double unten, double oben, double tick, double pixelHöhe, int textHöhe);
