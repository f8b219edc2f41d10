// Every editable list box of every window keeps what is typed into it, key by
// key: no completion from its list is mixed into the typed text, neither
// while typing nor when the box is left. The boxes whose typed key chooses an
// entry (the kind and tolerance shortcuts of the recipe and measuring
// windows, where any other key empties the box) are only checked for the
// completion; the final inspection's recipe box keeps a typed text while it
// is typed, and empties one that names no recipe when it is left. One row
// per window and box.
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/anwendung.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/ui/fenstertexte.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
struct Box {
    int fenster;
    QString name;
};

// The windows' editable lists, found by loading each window once.
std::vector<Box>& boxen()
{
    static std::vector<Box> v;
    return v;
}

// Boxes in which a typed key picks an entry of the list or empties the box.
bool tastenwahl(const QString& fenster, const QString& box)
{
    static const QStringList l{"frmÄndRez.cmbToleranz",     "frmÄndRez.cmbPrArt",       "frmNeuRezept.cmbPrArt",
                               "frmMessen.cmbMessArt",      "frmMessenEP.cmbMessArt",   "frmEPNeuRezept.cmbToleranz",
                               "frmEPÄndRez.cmbToleranz"};
    return l.contains(fenster + QLatin1Char('.') + box);
}

// Boxes that let no text leave them that names no entry: the final
// inspection's recipe box empties such a text when it is left.
bool nurEinträgeVerlassen(const QString& fenster, const QString& box)
{
    return fenster + QLatin1Char('.') + box == QStringLiteral("frmEndprüf.cmbRezName");
}
}  // namespace

class TstEditableLists : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    void öffnen()
    {
        env = std::make_unique<TestUmgebung>();
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        fnc_OpenDatabase();
        gSprache = 1;
    }
    void schließen()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        fnc_SetRegionalLocale(QLocale::c());
        env.reset();
    }

private slots:
    void initTestCase()
    {
        Fenster::setProgramEndHandler([] {});
        öffnen();
        const auto alle = fnc_AlleFensterTexte();
        for (int i = 0; i < int(alle.size()); ++i) {
            QWidget& f = alle[size_t(i)].laden();
            for (QComboBox* c : f.findChildren<QComboBox*>())
                if (c->isEditable())
                    boxen().push_back({i, c->objectName()});
        }
        schließen();
        // Lists in the customer, device, tolerance, recipe, report, protocol
        // and port windows at least.
        QVERIFY(boxen().size() >= 15);
    }
    void init() { öffnen(); }
    void cleanup() { schließen(); }

    void getipptBleibt_data()
    {
        QTest::addColumn<int>("nr");
        const auto alle = fnc_AlleFensterTexte();
        for (int i = 0; i < int(boxen().size()); ++i)
            QTest::addRow("%s.%s", alle[size_t(boxen()[size_t(i)].fenster)].name,
                          qPrintable(boxen()[size_t(i)].name))
                << i;
    }
    void getipptBleibt()
    {
        QFETCH(int, nr);
        const Box b = boxen()[size_t(nr)];
        const FensterTexte e = fnc_AlleFensterTexte()[size_t(b.fenster)];
        QWidget& f = e.laden();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* c = f.findChild<QComboBox*>(b.name);
        QVERIFY(c);
        // A box whose key chooses: at least no completion of the list's own.
        if (tastenwahl(QString::fromUtf8(e.name), b.name)) {
            QVERIFY2(!c->completer(), "the box completes from its list");
            return;
        }
        // Entries that a typed text would otherwise be completed to.
        c->blockSignals(true);
        c->addItems({QStringLiteral("Fahrrad"), QStringLiteral("Fahrradergometer mit Display"),
                     QStringLiteral("Medizinische Geräte"), QStringLiteral("Stationäre Trainingsgeräte")});
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->blockSignals(false);
        for (QWidget* w = c; w && w != &f; w = w->parentWidget()) {
            w->setEnabled(true);
            w->show();
        }
        f.activateWindow();
        // A text that an entry starts with, and one that no entry does.
        for (const QString& getippt : {QStringLiteral("Fahrradergometer m"), QStringLiteral("Fahrradergometer m/s Ö5")}) {
            c->blockSignals(true);
            c->setEditText(QString());
            c->blockSignals(false);
            c->setFocus();
            QTest::keyClicks(c, getippt);
            QCOMPARE(c->currentText(), getippt);
            // Left: the text stays as typed.
            if (nurEinträgeVerlassen(QString::fromUtf8(e.name), b.name))
                continue;
            if (auto* k = f.findChild<QPushButton*>())
                k->setFocus();
            QApplication::processEvents();
            QCOMPARE(c->currentText(), getippt);
        }
    }
};

// The program's own application object, as the windows run under it.
int main(int argc, char* argv[])
{
    Anwendung app(argc, argv);
    TstEditableLists t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_editablelists.moc"
