// Every window of the program, in German and in English, shows its own texts
// whole: each label, command, check box, option, frame title and grid
// heading (in bold, as a grid heads the columns of its current row) is as
// wide as its text (and as tall as its lines) by the control's own font and
// margins; each label, option and frame title holds the dots of capital
// umlauts ("Öko") above its text wherever it places it; each grid shows
// every column's heading and values whole or scrolls to them; all as the
// window first appears; the rows of every list box's open list hold the dots
// of capital umlauts too. Its title stands whole in the window's frame. The
// grids that show rows as their window opens show long values (umlauts, a
// long customer name). Every printed report, in both languages, read back
// from its PDF file, shows each word it lays out whole. Disabled text boxes,
// lists, check boxes and options keep a grey text that stands out from their
// back. One row per window and language; a new window is covered by adding
// it to the list of windows (the registry of window texts, or the few
// windows without a text table below).
#include "calibration/ui/settexts_calibration.h"
#include "devices/frmInterface.h"
#include "devices/frmTest.h"
#include "inspection/frmBerichtEP.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/anwendung.h"
#include "platform/ui/hinweisfenster.h"
#include "platform/ui/lesbarkeit.h"
#include "platform/ui/window.h"
#include "platform/ui/druckausgabe.h"
#include "recipes/frmRezeptKopie.h"
#include "reports/berichte.h"
#include "reports/berichte_fixture.h"
#include "reports/frmBerichtSichern.h"
#include "reports/ui/berichtsdokumente.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmEinlaufen.h"
#include "shell/frmMeldung1.h"
#include "shell/ui/fenstertexte.h"
#include "shell/ui/settexts_shell.h"
#include "support/pdftext.h"
#include "support/testsupport.h"
#include "support/ui/lesbarpruefung.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

namespace {

struct Fenstereintrag {
    QString name;
    QWidget& (*laden)();
    void (*setTexts)(); // null: the window sets its texts while it loads
};

// Every window the program shows: the registry's rows and the windows
// whose texts are set in their own code.
std::vector<Fenstereintrag> alleFenster()
{
    std::vector<Fenstereintrag> v;
    for (const FensterTexte& f : fnc_AlleFensterTexte())
        v.push_back({QString::fromUtf8(f.name), f.laden, f.setTexts});
    v.push_back({QStringLiteral("frmSecondInterface"), &fnc_FensterLaden<frmSecondInterface>, nullptr});
    v.push_back({QStringLiteral("frmTest"), &fnc_FensterLaden<frmTest>, nullptr});
    v.push_back(
        {QStringLiteral("frmEinlaufen"), &fnc_FensterLaden<frmEinlaufen>, &fnc_SetTexts_frmEinlaufen});
    v.push_back({QStringLiteral("frmMeldung1"), &fnc_FensterLaden<frmMeldung1>, nullptr});
    v.push_back({QStringLiteral("frmRezeptKopie"), &fnc_FensterLaden<frmRezeptKopie>, nullptr});
    v.push_back({QStringLiteral("frmBerichtSichern"), &fnc_FensterLaden<frmBerichtSichern>, nullptr});
    v.push_back({QStringLiteral("frmBerichtEP"), &fnc_FensterLaden<frmBerichtEP>, nullptr});
    return v;
}

// The lines of a caption as shown: accelerator marks take no room.
QStringList zeilen(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QRegularExpression(QStringLiteral("[\r\n]")));
}

// A caption's width: that of its longest line.
int textBreite(const QFontMetrics& fm, const QString& t)
{
    int b = 0;
    for (const QString& z : zeilen(t))
        b = std::max(b, fm.horizontalAdvance(z));
    return b;
}

// A caption's height: its lines.
int textHöhe(const QFontMetrics& fm, const QString& t)
{
    const qsizetype n = zeilen(t).size();
    return fm.height() + int(n - 1) * fm.lineSpacing();
}

struct Befund {
    QString control, text;
    QSize nötig, da;
};

// Texts a window shows that are not its own: filled at run time with data
// or with the state of a run, or the window's own name until its text is set.
bool keinEigenerText(const QWidget* w, const QString& text)
{
    return text.trimmed().isEmpty() || text == w->objectName();
}

// The text a label, command, option or frame shows.
QString eigenerText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// Shows every control with a text of its own that the window keeps hidden
// for now (those of another step, mode or choice), and the frames they
// stand in, as if every look of the window were on at once.
void allesZeigen(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->isVisibleTo(fenster) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A grid with headings of its own shows, its header as the grid has it.
        QWidget* von = w;
        if (auto* h = qobject_cast<QHeaderView*>(w))
            von = h->orientation() == Qt::Horizontal && h->count() > 0 ? h->parentWidget() : nullptr;
        else if (keinEigenerText(w, eigenerText(w)))
            continue;
        for (QWidget* x = von; x && x != fenster; x = x->parentWidget())
            if (x->isHidden())
                x->show();
    }
}

// The top of the dots of capital umlauts ("ÄÖÜ") in a line of text that
// the style centres in `r`; below 0 they are cut at the control's top.
qreal umlautOben(const QFont& schrift, const QRect& r)
{
    const QFontMetricsF fm(schrift);
    return r.top() + (r.height() - fm.height()) / 2 + fm.ascent() + fm.tightBoundingRect(QStringLiteral("ÄÖÜ")).top();
}

// Every shown control of `fenster` whose text does not fit it; `geprüft`
// counts the texts looked at.
QList<Befund> abgeschnitten(QWidget* fenster, int& geprüft)
{
    QList<Befund> f;
    geprüft = 0;
    auto prüfen = [&f, &geprüft](QWidget* w, const QString& text, QSize nötig, QSize da) {
        ++geprüft;
        if (nötig.width() > da.width() || nötig.height() > da.height())
            f << Befund{w->objectName(), text, nötig, da};
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QStyle* st = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = l->text();
            // Room for the dots of capital umlauts, whatever text the label
            // shows now (data and run-time texts included).
            if (const int fehlt = fnc_UmlautFehlt(l); fehlt >= 0) {
                ++geprüft;
                if (fehlt > 0)
                    f << Befund{w->objectName() + QStringLiteral(" (dots of ÄÖÜ)"), t,
                                QSize(0, l->height() + fehlt), QSize(0, l->height())};
            }
            if (keinEigenerText(w, t) || l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
                continue;
            const QRect r = l->contentsRect();
            const int rand = 2 * l->margin() + (l->indent() > 0 ? l->indent() : 0);
            if (l->wordWrap()) {
                // Each word fits a line, and the lines fit the label.
                int wort = 0;
                for (const QString& x :
                    t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    wort = std::max(wort, fm.horizontalAdvance(x));
                prüfen(
                    w, t, QSize(wort + rand, l->heightForWidth(l->width())), QSize(r.width(), l->height()));
            } else {
                prüfen(w, t, QSize(textBreite(fm, t) + rand, textHöhe(fm, t)), r.size());
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString t = b->text();
            if (keinEigenerText(w, t))
                continue;
            // The room a command gives its caption by its style: a margin
            // and the frame on either side, as its natural size has it.
            const int rand = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            int breite = 0;
            for (const QString& z : t.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
                breite = std::max(breite, fm.size(Qt::TextShowMnemonic, z).width());
            prüfen(w, t, QSize(breite + rand + icon, textHöhe(fm, t) + 4), b->size());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            const QString t = b->text();
            if (keinEigenerText(w, t))
                continue;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = t;
            const bool kasten = qobject_cast<QCheckBox*>(w) != nullptr;
            const QRect platz = st->subElementRect(
                kasten ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
            // The text's own margin in its box, as the style draws it.
            prüfen(w, t, QSize(textBreite(fm, t) + 2, textHöhe(fm, t)), platz.size());
            // The dots of capital umlauts stand inside the option.
            ++geprüft;
            if (const qreal oben = umlautOben(b->font(), platz); oben < -0.01)
                f << Befund{w->objectName() + QStringLiteral(" (dots of ÄÖÜ)"), t,
                            QSize(0, b->height() + int(std::ceil(-oben))), QSize(0, b->height())};
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString t = g->title();
            if (keinEigenerText(w, t))
                continue;
            const int kasten
                = g->isCheckable() ? st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, g) + 6 : 0;
            prüfen(w, t, QSize(textBreite(fm, t) + 16 + kasten, textHöhe(fm, t)), g->size());
            // The dots of capital umlauts stand inside the title's place.
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = t;
            o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            o.textAlignment = g->alignment();
            const QRect titel = st->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            ++geprüft;
            if (const qreal oben = umlautOben(g->font(), titel); oben < -0.01)
                f << Befund{w->objectName() + QStringLiteral(" (dots of ÄÖÜ)"), t,
                            QSize(0, titel.height() + int(std::ceil(-oben))), QSize(0, titel.height())};
        } else if (auto* h = qobject_cast<QHeaderView*>(w);
                   h && h->orientation() == Qt::Horizontal && h->model()) {
            // A header that marks the columns of the current row draws
            // their headings in bold once a row is current.
            QFont kf = h->font();
            if (h->highlightSections())
                kf.setBold(true);
            const QFontMetrics kfm(kf);
            const int rand = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s) || h->sectionSize(s) <= 2) // hidden, or practically hidden
                    continue;
                const QString t = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                if (t.trimmed().isEmpty())
                    continue;
                const QSize nötig(textBreite(kfm, t) + rand, textHöhe(kfm, t));
                const QSize da(h->sectionSize(s), h->height());
                ++geprüft;
                if (nötig.width() > da.width() || nötig.height() > da.height())
                    f << Befund{QStringLiteral("%1 column %2").arg(h->parentWidget()->objectName()).arg(s), t,
                        nötig, da};
            }
        } else if (auto* tv = qobject_cast<QTableView*>(w)) {
            // Every column's heading and values whole, or the grid scrolls.
            ++geprüft;
            for (const QString& z : fnc_GitterSpaltenAbgeschnitten(tv))
                f << Befund{z, QString(), QSize(), QSize()};
        } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
            // A box shows the text it holds whole (a date, a value the
            // window puts in), inside its frame and the text's margins; an
            // empty one has room for at least a four-digit value.
            if (t->echoMode() != QLineEdit::Normal || qobject_cast<QComboBox*>(t->parentWidget()))
                continue;
            const QString text = t->text().trimmed().isEmpty() ? QStringLiteral("8888") : t->text();
            const QMargins m = t->textMargins();
            const int rahmen
                = t->hasFrame() ? 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) : 0;
            prüfen(w, text,
                QSize(fm.horizontalAdvance(text) + 4 + m.left() + m.right() + rahmen, fm.height()),
                t->size());
        } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
            // Every menu title stands in the bar, none pushed into its
            // overflow.
            for (QAction* a : m->actions()) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                const QRect r = m->actionGeometry(a);
                prüfen(w, a->text(), QSize(r.isEmpty() ? m->width() + 1 : r.right() + 1, 0), m->size());
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The list's own entries (kinds, classes, port settings) in its
            // text field, beside the arrow.
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.editable = c->isEditable();
            o.frame = c->hasFrame();
            const QRect feld = st->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
            const int rand = c->isEditable() ? 4 : 0; // the text box's own margins
            for (int i = 0; i < c->count(); ++i) {
                const QString t = c->itemText(i);
                if (!t.trimmed().isEmpty())
                    prüfen(w, t, QSize(fm.horizontalAdvance(t) + rand, fm.height()), feld.size());
            }
        }
    }
    return f;
}

// The open list of every list box of `fenster`: each row, in the font it is
// drawn with, holds the dots of capital umlauts ("Größe Ü5", "Öko") above
// its text as the list centres it in the row. A list that is empty as the
// window appears is looked at with one such row put in for the moment (its
// own signals held), since its rows come with the data.
QList<Befund> offeneListenAbgeschnitten(QWidget* fenster, int& geprüft)
{
    QList<Befund> f;
    for (QComboBox* c : fenster->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(fenster))
            continue;
        QAbstractItemView* v = c->view();
        const bool leer = c->count() == 0;
        const QSignalBlocker halt(c);
        const QString text = c->currentText();
        if (leer)
            c->addItem(QStringLiteral("ÄÖÜ"));
        for (int i = 0; i < c->count(); ++i) {
            const QModelIndex index = c->model()->index(i, c->modelColumn(), c->rootModelIndex());
            const QVariant eigene = index.data(Qt::FontRole);
            const QFont schrift = eigene.canConvert<QFont>() ? eigene.value<QFont>() : v->font();
            const int höhe = v->sizeHintForRow(i);
            ++geprüft;
            if (const qreal oben = umlautOben(schrift, QRect(0, 0, 1, höhe)); oben < -0.01)
                f << Befund{c->objectName() + QStringLiteral(" (open list, dots of ÄÖÜ)"), c->itemText(i),
                            QSize(0, höhe + 2 * int(std::ceil(-oben))), QSize(0, höhe)};
        }
        if (leer) {
            c->clear();
            if (c->isEditable())
                c->setEditText(text);
        }
    }
    return f;
}

// The room a window's frame gives its title: the window less the frame's
// buttons (close, and minimise and maximise where the window has them) and
// its icon, taken on both sides as a centred title has them, each a title
// bar's height wide.
Befund titelPrüfen(QWidget* fenster)
{
    // The room the frame needs for the title in bold and its buttons.
    return Befund{QStringLiteral("window title"), fenster->windowTitle(), QSize(fnc_TitelBreite(fenster), 0),
                  fenster->size()};
}

// Lightness apart, 0..255: enough to read a text on its back.
bool lesbar(const QColor& text, const QColor& grund)
{
    return std::abs(text.lightness() - grund.lightness()) >= 70;
}

// Disabled boxes, lists, check boxes and options of `fenster` whose text
// would not read as disabled: the same colour as enabled (black on grey) or
// too close to their back.
QStringList unleserlichGesperrt(QWidget* fenster)
{
    QStringList f;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w->parentWidget())) // a list's own text box
            continue;
        QPalette::ColorRole text, grund;
        if (qobject_cast<QLineEdit*>(w)
            || (qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable())) {
            text = QPalette::Text;
            grund = QPalette::Base;
        } else if (qobject_cast<QComboBox*>(w)) {
            text = QPalette::ButtonText;
            grund = QPalette::Button;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            text = QPalette::WindowText;
            grund = QPalette::Window;
        } else {
            continue;
        }
        const QPalette& p = w->palette();
        const QColor gesperrt = p.color(QPalette::Disabled, text);
        if (!lesbar(gesperrt, p.color(QPalette::Disabled, grund))
            || gesperrt == p.color(QPalette::Active, text))
            f << QStringLiteral("%1: %2 on %3")
                     .arg(w->objectName(), gesperrt.name(), p.color(QPalette::Disabled, grund).name());
    }
    return f;
}

// Rows for the grids that show rows as their window opens (the customer
// query, the lever-arm history), with long values.
void gitterzeilen()
{
    auto& db = *gDatenbank;
    db.execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES"
                              " (1, 'Öffentliche Rehabilitationsklinik Überlingen-Süd', 'Hauptstraße 123',"
                              " '88662', 'Überlingen am Bodensee')"));
    db.execute(QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, IdentNr)"
                              " VALUES (1, 1, 'Fahrradergometer Ö-Line 9000', 'Ärztebedarf GmbH', 'ÜB-2024-000123')"));
    db.execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr, HebelarmNr) VALUES (1, 'N1', 'HA-0815')"));
    db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts, Links,"
                              " Streu_R, Streu_L, NK_ID) VALUES (1, 'Ömer Östergaard', '2024-12-31 23:59:59',"
                              " 9.80665, 98.0665, -98.0665, 0.0123, 0.0123, 1)"));
}

// Waits until the window is on the screen. A window that closes itself
// meanwhile is never touched again: false, as for one never shown.
bool gezeigt(const QPointer<QWidget>& w)
{
    auto aufDemSchirm = [&w] { return w && w->windowHandle() && w->windowHandle()->isExposed(); };
    return QTest::qWaitFor([&] { return !w || aufDemSchirm(); }) && aufDemSchirm();
}

} // namespace

class TstReadabilityAll : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void initTestCase()
    {
        Fenster::setProgramEndHandler([] {});
    }
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        fnc_OpenDatabase();
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        fnc_SetRegionalLocale(QLocale::c());
        env.reset();
    }

    void fensterLesbar_data()
    {
        QTest::addColumn<int>("fenster");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("alles");
        const auto v = alleFenster();
        for (int i = 0; i < int(v.size()); ++i)
            for (bool alles : {false, true})
                for (int sprache : {1, 2})
                    QTest::addRow("%s %s%s", qPrintable(v[size_t(i)].name), sprache == 1 ? "de" : "en",
                        alles ? ", every control shown" : "")
                        << i << sprache << alles;
    }
    void fensterLesbar()
    {
        QFETCH(int, fenster);
        QFETCH(int, sprache);
        QFETCH(bool, alles);
        const Fenstereintrag e = alleFenster()[size_t(fenster)];
        gitterzeilen();
        gSprache = sprache;
        QWidget& f = e.laden();
        // A notice closes itself when its two seconds (scaled to a few ms)
        // are over: it stays open while it is looked at.
        if (auto* hinweis = dynamic_cast<Hinweisfenster*>(&f))
            hinweis->Timer1->stop();
        const QPointer<QWidget> offen(&f);
        if (e.setTexts)
            e.setTexts();
        f.show(); // shown as it first appears, no activation
        QVERIFY(gezeigt(offen));
        if (alles)
            allesZeigen(&f);
        QApplication::processEvents();
        QVERIFY2(offen, "the window closed itself");

        QStringList probleme;
        int geprüft = 0;
        const QList<Befund> befunde = abgeschnitten(&f, geprüft);
        QVERIFY(geprüft > 0);
        for (const Befund& b : befunde)
            probleme << QStringLiteral("%1 %2 '%3': needs %4x%5, has %6x%7")
                            .arg(e.name, b.control, b.text)
                            .arg(b.nötig.width())
                            .arg(b.nötig.height())
                            .arg(b.da.width())
                            .arg(b.da.height());
        int zeilen = 0;
        for (const Befund& b : offeneListenAbgeschnitten(&f, zeilen))
            probleme << QStringLiteral("%1 %2 '%3': needs a row of %4, has %5")
                            .arg(e.name, b.control, b.text)
                            .arg(b.nötig.height())
                            .arg(b.da.height());
        for (const QString& s : unleserlichGesperrt(&f))
            probleme << e.name + QStringLiteral(" disabled ") + s;
        // The title stands whole in the window's frame.
        if (const Befund t = titelPrüfen(&f); !f.windowTitle().trimmed().isEmpty() && t.nötig.width() > t.da.width())
            probleme << QStringLiteral("%1 %2 '%3': needs %4, has %5")
                            .arg(e.name, t.control, t.text)
                            .arg(t.nötig.width())
                            .arg(t.da.width());
        QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join(QLatin1Char('\n'))));
    }

    // Every report as printed, in both languages; the cover sheet and the
    // results in both device classes, the results with and without the
    // conformity statement. Each word the report lays out (its column
    // headings above all, which wrap in narrow columns) stands whole in the
    // text read back from the PDF file, none cut at a column's edge.
    void berichteLesbar_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("toleranz");   // 1 medical devices, 2 stationary devices
        QTest::addColumn<bool>("konform");
        for (int sprache : {1, 2}) {
            const char* s = sprache == 1 ? "de" : "en";
            for (int tol : {1, 2}) {
                const char* k = tol == 1 ? "medical" : "stationary";
                QTest::addRow("cover sheet %s %s", s, k) << int(BerichtArt::Deckblatt) << sprache << tol << false;
                for (bool konform : {false, true})
                    QTest::addRow("results %s %s%s", s, k, konform ? ", conformity" : "")
                        << int(BerichtArt::Messergebnisse) << sprache << tol << konform;
            }
            QTest::addRow("safety check %s", s) << int(BerichtArt::SecControl) << sprache << 1 << false;
            QTest::addRow("blood pressure %s", s) << int(BerichtArt::Blutdruck) << sprache << 1 << false;
        }
    }
    void berichteLesbar()
    {
        QFETCH(int, art);
        QFETCH(int, sprache);
        QFETCH(int, toleranz);
        QFETCH(bool, konform);
        using namespace berichtdaten;
        grundbestand();
        db().execute(QStringLiteral("UPDATE Protokoll_temp SET PrüfungsArt = ?1"), {toleranz});
        const BerichtQuelle q = BerichtQuelle::Offen;
        switch (BerichtArt(art)) {
        case BerichtArt::Deckblatt: fnc_FillBericht1(db(), q, 57); break;
        case BerichtArt::Messergebnisse: fnc_FillBericht2(db(), q, 57, konform, sprache); break;
        case BerichtArt::SecControl: fnc_FillBericht3(db(), q, 57); break;
        case BerichtArt::Blutdruck: fnc_FillBericht4(db(), q, 57); break;
        }
        auto doc = fnc_BerichtDokument(db(), BerichtArt(art), 57, sprache, fnc_GetGKlasse(db(), q, 57));
        const QString pdf = env->pfad(QStringLiteral("bericht.pdf"));
        QVERIFY(fnc_DokumentAusgeben(*doc, DruckZiel::Pdf, fnc_BerichtTitel(BerichtArt(art), sprache), pdf,
                                     fnc_SeitenMuster(sprache)));
        const QRegularExpression leer(QStringLiteral("[\\s\\x{2028}\\x{2029}\\x{a0}\\x{fdd0}\\x{fdd1}\\x{fffc}]+"));
        // Ligatures as the PDF keeps them ("ﬁ") read as their letters.
        const QStringList gedruckt
            = fnc_PdfText(pdf, true).normalized(QString::NormalizationForm_KC).split(leer, Qt::SkipEmptyParts);
        QVERIFY(!gedruckt.isEmpty());
        QStringList geschnitten;
        for (const QString& w : doc->toRawText().split(leer, Qt::SkipEmptyParts))
            if (!gedruckt.contains(w) && !geschnitten.contains(w))
                geschnitten << w;
        QVERIFY2(geschnitten.isEmpty(),
                 qPrintable(QStringLiteral("cut: ") + geschnitten.join(QStringLiteral(" | ")) + QStringLiteral("\nprinted: ")
                            + gedruckt.join(QLatin1Char(' '))));
    }

    // The language menu relabels the shown main window at once: its texts,
    // those built from state included, fit in the new language.
    void sprachwechsel_data()
    {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("nach");
        QTest::newRow("German to English") << 1 << 2;
        QTest::newRow("English to German") << 2 << 1;
    }
    void sprachwechsel()
    {
        QFETCH(int, von);
        QFETCH(int, nach);
        gSprache = von;
        // The texts built from state at their longest: the standard and the
        // lever arm's due date.
        gNormal = QStringLiteral("DMS 500");
        gNormalSerienNr = QStringLiteral("0815");
        gHebelarmKalFällig = QDate(2024, 12, 31);
        frmDesktop& f = form<frmDesktop>();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        fnc_SpracheUmschalten(nach);
        QApplication::processEvents();
        int geprüft = 0;
        QStringList probleme;
        for (const Befund& b : abgeschnitten(&f, geprüft))
            probleme << QStringLiteral("%1 '%2': needs %3, has %4")
                            .arg(b.control, b.text)
                            .arg(b.nötig.width())
                            .arg(b.da.width());
        QVERIFY(geprüft > 0);
        QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join(QLatin1Char('\n'))));
    }
    // The disabled texts read on their backs in a light and a dark scheme;
    // a scheme whose disabled texts read already keeps them.
    void gesperrteTexte_data()
    {
        QTest::addColumn<QColor>("grund");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("light, faint grey") << QColor(0xef, 0xef, 0xef) << QColor(0xbe, 0xbe, 0xbe) << false;
        QTest::newRow("dark, faint grey") << QColor(0x30, 0x30, 0x30) << QColor(0x50, 0x50, 0x50) << false;
        QTest::newRow("light, readable grey") << QColor(0xf0, 0xf0, 0xf0) << QColor(0x6d, 0x6d, 0x6d) << true;
        QTest::newRow("light, text as its back")
            << QColor(0xef, 0xef, 0xef) << QColor(0xef, 0xef, 0xef) << false;
    }
    void gesperrteTexte()
    {
        QFETCH(QColor, grund);
        QFETCH(QColor, text);
        QFETCH(bool, bleibt);
        QPalette p;
        for (auto [t, g] : {std::pair{QPalette::Text, QPalette::Base},
                 {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}}) {
            p.setColor(QPalette::Active, t, Qt::black);
            p.setColor(QPalette::Disabled, t, text);
            p.setColor(QPalette::Disabled, g, grund);
        }
        const QPalette neu = fnc_LesbarGesperrt(p);
        for (auto [t, g] : {std::pair{QPalette::Text, QPalette::Base},
                 {QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button}}) {
            const QColor c = neu.color(QPalette::Disabled, t);
            QVERIFY2(lesbar(c, grund), qPrintable(c.name()));
            QCOMPARE(neu.color(QPalette::Disabled, g), grund);
            QCOMPARE(neu.color(QPalette::Active, t), QColor(Qt::black));
            if (bleibt)
                QCOMPARE(c, text);
            QCOMPARE(c.hslSaturation(), 0); // grey, as disabled texts are
        }
    }
};

// The program's own application object: the palette the windows inherit is
// the one the program runs with.
int main(int argc, char* argv[])
{
    Anwendung app(argc, argv);
    TstReadabilityAll t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_readability_all.moc"
