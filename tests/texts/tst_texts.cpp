// Window texts: every window of the registry of window texts (one row per
// window with its table, text procedure and loader) loads, its table fits it,
// its procedure sets every row in both languages, other language values change
// nothing; the registry holds every table there is. Then the main window's
// texts built from state, the direction word, the measurement kinds and the
// language menu.
#include "devices/frmInterface.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmLogin.h"
#include "shell/frmMotorDrehR.h"
#include "shell/frmSplash.h"
#include "kernel/state.h"
#include "support/testsupport.h"
#include "texts/tables_shell.h"
#include "shell/ui/fenstertexte.h"
#include "shell/ui/settexts_shell.h"
#include "texts/ui/textapply.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <functional>

namespace {

// Everything a window shows as text, by control: captions, titles, tool tips,
// box texts and list items.
QStringList schnappschuss(QWidget& fenster)
{
    QStringList s;
    s << QStringLiteral("window=") + fenster.windowTitle();
    for (QObject* o : fenster.findChildren<QObject*>()) {
        const QString n = o->objectName() + QLatin1Char('[') + o->property("Index").toString() + QStringLiteral("]");
        if (auto* w = qobject_cast<QLabel*>(o)) s << n + QStringLiteral(" label=") + w->text();
        if (auto* w = qobject_cast<QAbstractButton*>(o)) s << n + QStringLiteral(" button=") + w->text();
        if (auto* w = qobject_cast<QGroupBox*>(o)) s << n + QStringLiteral(" frame=") + w->title();
        if (auto* w = qobject_cast<QMenu*>(o)) s << n + QStringLiteral(" menu=") + w->title();
        if (auto* w = qobject_cast<QAction*>(o)) s << n + QStringLiteral(" action=") + w->text() + QLatin1Char('|') + w->toolTip();
        if (auto* w = qobject_cast<QLineEdit*>(o)) s << n + QStringLiteral(" text=") + w->text();
        if (auto* w = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < w->count(); ++i)
                s << n + QStringLiteral(" item%1=").arg(i) + w->itemText(i);
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty())
            s << n + QStringLiteral(" tip=") + w->toolTip();
    }
    return s;
}

using Fall = FensterTexte;

// The windows whose tables the texts layer declares (texte_<window>() in
// src/texts/*.h).
QStringList deklarierteTabellen()
{
    // CTest names the source tree; __FILE__ may be relative under a compiler cache.
    const QString quellen = qEnvironmentVariable("TAMRIX_SOURCE_DIR");
    const QDir texte(quellen.isEmpty()
                         ? QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../src/texts")
                         : quellen + QStringLiteral("/src/texts"));
    QStringList namen;
    const QRegularExpression re(QStringLiteral("TextTabelle&\\s+texte_(\\w+)\\(\\)"),
                                QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& datei : texte.entryList({QStringLiteral("*.h")}, QDir::Files)) {
        QFile f(texte.filePath(datei));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString inhalt = QString::fromUtf8(f.readAll());
        for (auto it = re.globalMatch(inhalt); it.hasNext();)
            namen << it.next().captured(1);
    }
    return namen;
}

}  // namespace

Q_DECLARE_METATYPE(Fall)

class TestTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    // One row per window of the registry.
    static void faelle()
    {
        QTest::addColumn<Fall>("fall");
        for (const FensterTexte& f : fnc_AlleFensterTexte())
            QTest::newRow(f.name) << f;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        // A fresh database: the main window loads its (empty) working standard.
        fnc_OpenDatabase();
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // Every row's control exists in its window, every index is in range, and
    // each language's texts read back exactly as the table holds them.
    void tabelleAufFenster_data() { faelle(); }
    void tabelleAufFenster()
    {
        QFETCH(Fall, fall);
        gSprache = 0;
        QWidget& f = fall.laden();
        const QStringList probleme = fnc_TextTabellePrüfen(f, fall.tabelle());
        for (int sprache : {1, 2, 1}) {
            gSprache = sprache;
            fall.setTexts();
            int geprüft = 0;
            for (const TextZeile& z : fall.tabelle()) {
                const QString soll = textFür(z, sprache);
                if (soll.isNull() || !fnc_TextControl(f, z.control, z.index))
                    continue;
                QCOMPARE(fnc_TextLesen(f, z), soll);
                ++geprüft;
            }
            QVERIFY(geprüft > 0);
        }
        QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join(QLatin1Char('\n'))));
    }

    // Language values other than 1 and 2 leave every text as it is: after
    // English has been set, and on a window still showing its layout texts.
    void andereSpracheAendertNichts_data() { faelle(); }
    void andereSpracheAendertNichts()
    {
        QFETCH(Fall, fall);
        gSprache = 0;
        QWidget& f = fall.laden();
        for (int vorher : {0, 2}) {
            if (vorher) {
                gSprache = vorher;
                fall.setTexts();
            }
            for (int sprache : {0, 3, -1}) {
                const QStringList davor = schnappschuss(f);
                gSprache = sprache;
                fall.setTexts();
                QCOMPARE(schnappschuss(f), davor);
            }
        }
    }

    // The registry holds every table the texts layer has, each window once,
    // and every row sets both languages or neither.
    void registerVollstaendig()
    {
        QStringList namen;
        for (const FensterTexte& f : fnc_AlleFensterTexte()) {
            const QString name = QString::fromUtf8(f.name);
            QVERIFY2(!namen.contains(name), f.name);
            namen << name;
            QVERIFY(f.tabelle && f.setTexts && f.laden);
            for (const TextZeile& z : f.tabelle())
                QVERIFY2(!z.de == !z.en, qPrintable(name + QLatin1Char(' ') + QString::fromUtf8(z.control)));
        }
        const QStringList tabellen = deklarierteTabellen();
        QVERIFY(tabellen.size() >= 14);
        for (const QString& t : tabellen)
            QVERIFY2(namen.contains(t), qPrintable(t + QStringLiteral(" has a table but no row in the registry")));
        for (const QString& n : namen)
            QVERIFY2(tabellen.contains(n), qPrintable(n + QStringLiteral(" has no table texte_") + n));
    }

    // The main window's table has the groups its procedure sets.
    void hauptfensterTabelle()
    {
        int knöpfe = 0, tipps = 0, menüs = 0, label = 0, ohne = 0;
        for (const TextZeile& z : texte_frmDesktop()) {
            const QByteArray n(z.control);
            if (!z.de && !z.en) ++ohne;
            else if (z.art == TextArt::ToolTip) ++tipps;
            else if (n.startsWith("pb")) ++knöpfe;
            else if (n.startsWith("mnu")) ++menüs;
            else ++label;
            QVERIFY2(!z.de == !z.en, z.control);   // both languages or neither
        }
        QCOMPARE(knöpfe, 13);
        QCOMPARE(tipps, 11);
        QCOMPARE(menüs, 23);
        QCOMPARE(label, 16);   // fourteen labels, two frames
        QCOMPARE(ohne, 1);     // mnuExtras keeps its layout caption
    }

    // Texts the system compares or shows exactly, byte for byte.
    void genaueTexte_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        const int C = int(TextArt::Caption), T = int(TextArt::ToolTip);
        QTest::newRow("exit en") << "pbBeenden" << C << 2 << "E&xit";
        QTest::newRow("exit tip en") << "pbBeenden" << T << 2 << "Exit tamrix 408";
        QTest::newRow("test button en") << "pbMessen" << C << 2 << "&FCE";
        QTest::newRow("test menu en") << "mnuStartMessen" << C << 2 << "&Measure";
        QTest::newRow("reset en") << "pbReset" << C << 2 << "Reset";
        QTest::newRow("file exit de") << "mnuBeenden" << C << 1 << "Beenden";
        QTest::newRow("safety tip de") << "pbSecControl" << T << 1
                                       << "Erfassen des Protokolls 'Sicherheitstechnische Kontrolle'";
        QTest::newRow("label11 de") << "Label11" << C << 1
                                    << "gestattet die Prüfung, Justage und messtechnische Kontrolle an Kurbelergometern.";
        QTest::newRow("label de") << "txtRezName" << C << 1 << "kalibriert bis";
    }
    void genaueTexte()
    {
        QFETCH(QString, control);
        QFETCH(int, art);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        int treffer = 0;
        for (const TextZeile& z : texte_frmDesktop())
            if (QString::fromUtf8(z.control) == control && int(z.art) == art) {
                QCOMPARE(textFür(z, sprache), text);
                ++treffer;
            }
        QCOMPARE(treffer, 1);
    }

    void richtungswort_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("Right de") << "Right" << 1 << "Rechtslauf";
        QTest::newRow("Left de") << "Left" << 1 << "Linkslauf";
        QTest::newRow("Rechtslauf de") << "Rechtslauf" << 1 << "Rechtslauf";
        QTest::newRow("Linkslauf de") << "Linkslauf" << 1 << "Linkslauf";
        QTest::newRow("Rechtslauf en") << "Rechtslauf" << 2 << "Right";
        QTest::newRow("Linkslauf en") << "Linkslauf" << 2 << "Left";
        QTest::newRow("Right en") << "Right" << 2 << "Right";
        QTest::newRow("Left en") << "Left" << 2 << "Left";
        QTest::newRow("empty de") << "" << 1 << "";
        QTest::newRow("empty en") << "" << 2 << "";
        QTest::newRow("case de") << "right" << 1 << "right";
        QTest::newRow("case en") << "rechtslauf" << 2 << "rechtslauf";
        QTest::newRow("blank en") << "Linkslauf " << 2 << "Linkslauf ";
        QTest::newRow("label text en") << "Right-Handed" << 1 << "Right-Handed";
        QTest::newRow("language 0") << "Rechtslauf" << 0 << "Rechtslauf";
        QTest::newRow("language 3") << "Right" << 3 << "Right";
    }
    void richtungswort()
    {
        QFETCH(QString, vorher);
        QFETCH(int, sprache);
        QFETCH(QString, nachher);
        QCOMPARE(fnc_DrehrichtungÜbersetzen(vorher, sprache), nachher);
        // Back and forth keeps the direction.
        if (vorher == QLatin1String("Rechtslauf") || vorher == QLatin1String("Linkslauf"))
            QCOMPARE(fnc_DrehrichtungÜbersetzen(fnc_DrehrichtungÜbersetzen(vorher, 2), 1), vorher);
    }

    void ausZustandGebauteTexte()
    {
        QCOMPARE(fnc_TextNormal(1, "DMS 500", "0815"), QStringLiteral("DMS 500 SerienNr. 0815"));
        QCOMPARE(fnc_TextNormal(2, "DMS 500", "0815"), QStringLiteral("DMS 500 Serial No. 0815"));
        QCOMPARE(fnc_TextNormal(1, "", ""), QStringLiteral(" SerienNr. "));
        QVERIFY(fnc_TextNormal(3, "DMS 500", "0815").isNull());
        QCOMPARE(fnc_TextHebelarmFällig(1, QDate(2024, 8, 31)),
                 QStringLiteral("Nächste Hebelarmkalibrierung fällig am 31.08.2024"));
        QCOMPARE(fnc_TextHebelarmFällig(2, QDate(2024, 2, 29)), QStringLiteral("Next lever arm calibration: 29.02.2024"));
        QCOMPARE(fnc_TextHebelarmFällig(1, QDate()), QStringLiteral("Nächste Hebelarmkalibrierung fällig am "));
        QVERIFY(fnc_TextHebelarmFällig(0, QDate(2024, 8, 31)).isNull());
    }

    void messarten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        QTest::newRow("Leistungsmessung") << "Leistungsmessung" << 1;
        QTest::newRow("Drehzahlmessung") << "Drehzahlmessung" << 2;
        QTest::newRow("Power Measurement") << "Power Measurement" << 1;
        QTest::newRow("Speed Measurement") << "Speed Measurement" << 2;
        QTest::newRow("lower case") << "leistungsmessung" << 0;
        QTest::newRow("trailing blank") << "Drehzahlmessung " << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void messarten()
    {
        QFETCH(QString, text);
        QFETCH(int, art);
        QCOMPARE(fnc_MessartAusText(text), art);
        QCOMPARE(fnc_Messart_Leistung(1), QStringLiteral("Leistungsmessung"));
        QCOMPARE(fnc_Messart_Drehzahl(1), QStringLiteral("Drehzahlmessung"));
        QCOMPARE(fnc_Messart_Leistung(2), QStringLiteral("Power Measurement"));
        QCOMPARE(fnc_Messart_Drehzahl(2), QStringLiteral("Speed Measurement"));
    }

    // The language menu relabels the main window at once, with the texts built
    // from state; the standard's data and the due date stay.
    void sprachmenueBeschriftetHauptfensterSofort()
    {
        gSprache = 0;
        auto& f = form<frmDesktop>();
        auto* txtNormal = f.findChild<QLineEdit*>("txtNormal");
        auto* FrHebelarm = f.findChild<QGroupBox*>("FrHebelarm");
        auto* lbDrehrichtung = f.findChild<QLabel*>("lbDrehrichtung");
        auto* pbBeenden = f.findChild<QAbstractButton*>("pbBeenden");
        QVERIFY(txtNormal && FrHebelarm && lbDrehrichtung && pbBeenden);
        // With language 0 the working-standard box stays empty.
        QCOMPARE(txtNormal->text(), QString());
        const QString extras = fnc_TextLesen(f, TextZeile{"mnuExtras", -1, TextArt::Caption, nullptr, nullptr});

        gNormal = QStringLiteral("DMS 500");
        gNormalSerienNr = QStringLiteral("0815");
        gHebelarmKalFällig = QDate(2024, 8, 31);
        lbDrehrichtung->setText(QStringLiteral("Rechtslauf"));

        fnc_SpracheUmschalten(2);
        QCOMPARE(gSprache, 2);
        QCOMPARE(pbBeenden->text(), QStringLiteral("E&xit"));
        QCOMPARE(pbBeenden->toolTip(), QStringLiteral("Exit tamrix 408"));
        QCOMPARE(txtNormal->text(), QStringLiteral("DMS 500 Serial No. 0815"));
        QCOMPARE(FrHebelarm->title(), QStringLiteral("Next lever arm calibration: 31.08.2024"));
        QCOMPARE(lbDrehrichtung->text(), QStringLiteral("Right"));
        QCOMPARE(fnc_TextLesen(f, TextZeile{"mnuExtras", -1, TextArt::Caption, nullptr, nullptr}), extras);

        fnc_SpracheUmschalten(1);
        QCOMPARE(pbBeenden->text(), QStringLiteral("&Beenden"));
        QCOMPARE(txtNormal->text(), QStringLiteral("DMS 500 SerienNr. 0815"));
        QCOMPARE(FrHebelarm->title(), QStringLiteral("Nächste Hebelarmkalibrierung fällig am 31.08.2024"));
        QCOMPARE(lbDrehrichtung->text(), QStringLiteral("Rechtslauf"));

        // The same language again changes nothing visible.
        const QStringList davor = schnappschuss(f);
        fnc_SpracheUmschalten(1);
        QCOMPARE(schnappschuss(f), davor);

        // An empty direction stays empty both ways; "Linkslauf" becomes "Left".
        lbDrehrichtung->setText(QString());
        fnc_SpracheUmschalten(2);
        QCOMPARE(lbDrehrichtung->text(), QString());
        lbDrehrichtung->setText(QStringLiteral("Linkslauf"));
        fnc_SpracheUmschalten(2);
        QCOMPARE(lbDrehrichtung->text(), QStringLiteral("Left"));

        // A window loaded after the switch shows the new language.
        QCOMPARE(form<frmLogin>().windowTitle(), QStringLiteral("Registration"));
    }

    // Each window sets its texts when it loads, and its table fits it in that
    // language (the splash reads the language from the settings row while
    // loading, and the change-recipe window sets them when it becomes active,
    // so both are left out here).
    void fensterLaedtInDerSprache_data() { faelle(); }
    void fensterLaedtInDerSprache()
    {
        QFETCH(Fall, fall);
        if (QByteArray(QTest::currentDataTag()) == "frmSplash")
            QSKIP("the splash takes the language from the settings row");
        if (QByteArray(QTest::currentDataTag()) == "frmÄndRez")
            QSKIP("the change-recipe window sets its texts at every activation, not at load"
                  " (tests/recipes/tst_recipewindows.cpp)");
        if (QByteArray(QTest::currentDataTag()) == "frmBericht" || QByteArray(QTest::currentDataTag()) == "frmBericht1")
            QSKIP("the report windows set their texts at every activation, not at load"
                  " (tests/reports/tst_reportwindows.cpp)");
        // The list labels of the two filter windows show their count captions
        // ("PLZ (3)") from the first fill on, which runs during the load.
        static const QSet<QString> zählLabels{
            "frmSort/laPLZ", "frmSort/laOrt", "frmSort/laKunde", "frmSort/laHerst", "frmSort/laTyp",
            "frmDeleteExtended/laOrt", "frmDeleteExtended/laKunde", "frmDeleteExtended/laHerst",
            "frmDeleteExtended/laTyp"};
        for (int sprache : {2, 1}) {
            gSprache = sprache;
            QWidget& f = fall.laden();
            QCOMPARE(fnc_TextTabellePrüfen(f, fall.tabelle()), QStringList());
            for (const TextZeile& z : fall.tabelle()) {
                const QString soll = textFür(z, sprache);
                if (zählLabels.contains(QString::fromUtf8(QTest::currentDataTag()) + QLatin1Char('/')
                                        + QString::fromUtf8(z.control)))
                    continue;
                if (!soll.isNull() && fnc_TextControl(f, z.control, z.index))
                    QCOMPARE(fnc_TextLesen(f, z), soll);
            }
            Fenster::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The port-1 dialog in English keeps its port label, "COM" and the German
    // parity words, which are stored as letters.
    void portDialogEnglisch()
    {
        gSprache = 2;
        auto& f = form<frmInterface>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Interface Parameters"));
        QCOMPARE(f.findChild<QLabel*>("Label3")->text(), QStringLiteral("Schnittstelle 1"));
        QCOMPARE(f.findChild<QLabel*>("Label1")->text(), QStringLiteral("COM"));
        auto* parität = f.findChild<QComboBox*>("cmbParitaet");
        QVERIFY(parität);
        QStringList wörter;
        for (int i = 0; i < parität->count(); ++i)
            wörter << parität->itemText(i);
        for (const char* w : {"Gerade", "Ungerade", "Keine"})
            QVERIFY2(wörter.contains(QString::fromUtf8(w)), qPrintable(wörter.join(',')));
    }

    // The switch sets the language but never loads the main window.
    void umschaltenOhneHauptfenster()
    {
        QVERIFY(!istGeladen<frmDesktop>());
        fnc_SpracheUmschalten(2);
        QCOMPARE(gSprache, 2);
        QVERIFY(!istGeladen<frmDesktop>());
    }
};

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
