#pragma once
// The -300..300 mN m scale of a drift or torque difference with its bar: grey
// strip, marks every 50 mN m (600 window units apart from 120 to 7320, zero at
// 3720), two marks and their captions red, "mN m" at the right end. Window
// units (twips) map to pixels at 15 per pixel. The bar's place, width and
// colour are kept as dynamic properties ("links", "breite", "rot") for tests.
#include <QFrame>
#include <QRect>
#include <utility>
#include <vector>

class QGroupBox;

class DriftSkala : public QFrame {
public:
    // `rotMarke`: the mark drawn red on both sides (150 for the drifts, 100
    // for the torque differences).
    DriftSkala(QWidget* eltern, const char* balkenName, int rotMarke);
    QFrame* balken() const { return m_balken; }
    // Places the bar: left edge and width in window units.
    void setzeBalken(int links, int breite);
    void setzeRot(bool rot);
    // The scale's texts (the marks' numbers, then "mN m") and where each is
    // drawn: every one whole and inside the scale, the end marks' numbers
    // moved in from the edges.
    std::vector<std::pair<QString, QRect>> beschriftung() const;
    QFont schrift() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFrame* m_balken;
    int m_rotMarke;
};
