// The maintenance windows driven as the inspector drives them: the database
// update from the main window's menu to the restart question, the bulk
// deletion with its question, the customer query with its lists and export,
// and their texts.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "maintenance/frmDeleteExtended.h"
#include "maintenance/frmRefresh.h"
#include "maintenance/frmSort.h"
#include "maintenance/kundenexport.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"
#include "platform/waits.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/schema.h"
#include "support/localeregeln.h"
#include "support/mappenformat.h"
#include "support/ohneroot.h"
#include "support/sprachwoerter.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/xdgattrappe.h"
#include "support/ui/aktivieren.h"
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Adler without devices; Meier with a device of three protocols (with values
// and checks); Schulz with one protocol.
void fixture(Datenbank& db)
{
    Transaktion t(db);
    const QString k = QStringLiteral("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES (?1, ?2, 'Weg', ?3, ?4)");
    db.execute(k, {1, QStringLiteral("Adler"), QStringLiteral("10115"), QStringLiteral("Berlin")});
    db.execute(k, {2, QStringLiteral("Meier"), QStringLiteral("20095"), QStringLiteral("Hamburg")});
    db.execute(k, {3, QStringLiteral("Schulz"), QStringLiteral("80331"), QStringLiteral("München")});
    const QString e = QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, IdentNr) "
                                     "VALUES (?1, ?2, 'Bike', ?3, ?4)");
    db.execute(e, {2, 20, QStringLiteral("Ergo AG"), QStringLiteral("ID-20")});
    db.execute(e, {3, 30, QStringLiteral("Velo GmbH"), QStringLiteral("ID-30")});
    const QString p = QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, GerätID, ErstellDatum) "
                                     "VALUES (?1, 'P', ?2, ?3, ?4)");
    db.execute(p, {1, 2, 20, QStringLiteral("2023-01-15")});
    db.execute(p, {2, 2, 20, QStringLiteral("2024-02-29")});
    db.execute(p, {3, 2, 20, QStringLiteral("2024-09-01")});
    db.execute(p, {4, 3, 30, QStringLiteral("2024-10-10")});
    for (int id : {1, 2, 3, 4}) {
        db.execute(QStringLiteral("INSERT INTO Messwerte (Protokollid, Prüfschritt) VALUES (?1, 1)"), {id});
        db.execute(QStringLiteral("INSERT INTO SecControl (ProtokollID) VALUES (?1)"), {id});
        db.execute(QStringLiteral("INSERT INTO Blutdruck (ProtokollID, Normalanzeige) VALUES (?1, 0)"), {id});
    }
    t.commit();
}

int anzahl(const char* tabelle)
{
    return gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
}

int wählen(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    if (i >= 0)
        emit c->activated(i);
    return i;
}

}  // namespace

// Under each locale: ganzesDatumGetippt exportSagtWohin exportFehler
class TestMaintenanceWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        QVERIFY(fnc_OpenDatabase() == 0);
        fixture(*gDatenbank);
        gSprache = 1;
        gPrüfer = QStringLiteral("Anna");
        gDatenbankUpdate = 0;
        gDatenbankUpdateStand.clear();
        form<frmDesktop>().Show();
        env->msg().clear();
    }
    void cleanup()
    {
        Fenster::unloadAll();
        gDatenbankUpdate = 0;
        fnc_CloseDatabase();
        setzeTabellenÖffner(nullptr);
        env.reset();
    }

    // The update from the menu: the disc in the working folder is proposed;
    // OK at the restart question closes the window and the main window asks
    // to end the program (No keeps it running with the update pending);
    // Cancel keeps the live database in use and removes the filled copy.
    void aktualisieren_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("OK, then No at the exit question") << int(mb::OK);
        QTest::newRow("Cancel") << int(mb::Cancel);
    }
    void aktualisieren()
    {
        QFETCH(int, antwort);
        UpdateCD cd;
        cd.kalibriertBis = QDate(2030, 1, 31);
        fnc_UpdateCDErstellen(env->pfad(kUpdateNeuDatei), cd, schemaSchritte());
        auto& desktop = form<frmDesktop>();
        QAction* menü = desktop.findChild<QAction*>(QStringLiteral("mnuUpdate"));
        QVERIFY(menü && menü->isEnabled());
        menü->trigger();
        auto& f = form<frmRefresh>();
        QVERIFY(f.isShown());
        QCOMPARE(f.txtDb_neu->text(), kUpdateNeuDatei);
        QVERIFY(f.pbUpdateDb->isEnabled());
        env->msg().answer(mb::OK);
        env->msg().answer(antwort);
        env->msg().answer(mb::No);
        f.pbUpdateDb->click();
        QVERIFY(env->msg().count() >= 2);
        // What the disc brought, then the restart question.
        QCOMPARE(env->msg().asked().at(0).title, QStringLiteral("Datenbank-Update"));
        QVERIFY(env->msg().asked().at(0).prompt.contains(QStringLiteral("gültig bis 31.01.2030")));
        QCOMPARE(env->msg().asked().at(1).title, QStringLiteral("Achtung!"));
        QVERIFY(env->msg().asked().at(1).prompt.startsWith(QStringLiteral("Bitte starten Sie das Programm neu")));
        if (antwort == mb::OK) {
            QVERIFY(!istGeladen<frmRefresh>());
            QCOMPARE(env->msg().count(), 3);
            QCOMPARE(env->msg().last().prompt, QStringLiteral("Wollen Sie das Programm wirklich beenden?"));
            QCOMPARE(gDatenbankUpdate, -1);
            QVERIFY(istGeladen<frmDesktop>());
            QVERIFY(QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            // Yes at the next exit: the files are swapped, and the program
            // starts again with the new standard and all stored before.
            env->msg().answer(mb::Yes);
            desktop.pbBeenden_Click();
            QVERIFY(!istGeladen<frmDesktop>());
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateNeuDatei)));
            QCOMPARE(fnc_OpenDatabase(), 0);
            QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT kalibriertBis FROM Normalkalibrierdaten "
                                                       "ORDER BY NK_ID DESC LIMIT 1")).toString(),
                     QStringLiteral("2030-01-31"));
            QCOMPARE(anzahl("Protokoll"), 4);
            QCOMPARE(anzahl("Messwerte"), 4);
            QVERIFY(!gDatenbank->hasTable(QStringLiteral("ToDo")));
        } else {
            QVERIFY(f.isShown());
            QCOMPARE(env->msg().count(), 2);
            QCOMPARE(gDatenbankUpdate, 0);
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        }
    }

    // The run is modal and runs once: while it works a modal dialog blocks
    // every other window, no event is delivered while its transaction is
    // open (a write of another window would join it), and a second click
    // during the run (from a message box's own loop) starts nothing.
    void aktualisierenModal()
    {
        UpdateCD cd;
        fnc_UpdateCDErstellen(env->pfad(kUpdateNeuDatei), cd, schemaSchritte());
        auto& f = form<frmRefresh>();
        f.Show();
        QCOMPARE(f.txtDb_neu->text(), kUpdateNeuDatei);
        bool modal = false, inTransaktion = true, ereignis = false;
        fnc_UpdateVorPrüfungTest([&](Datenbank& db) {
            modal = QApplication::activeModalWidget() != nullptr
                && QApplication::activeModalWidget()->windowModality() == Qt::ApplicationModal;
            QTimer::singleShot(0, [&] {
                ereignis = true;
                inTransaktion = gDatenbank->inTransaction();
            });
            QVERIFY(db.inTransaction());
        });
        // The second click comes while the run's last message is shown.
        struct Zweiter : MessageService {
            std::shared_ptr<ScriptedMessages> echt;
            frmRefresh* f = nullptr;
            int msgBox(const QString& prompt, int style, const QString& title) override
            {
                if (f) {
                    frmRefresh* jetzt = f;
                    f = nullptr;
                    jetzt->pbUpdateDb_Click();
                }
                return echt->msgBox(prompt, style, title);
            }
            bool inputBox(const QString& p, const QString& t, const QString& v, QString& a) override
            {
                return echt->inputBox(p, t, v, a);
            }
            QString fileDialog(const FileDialogRequest& r) override { return echt->fileDialog(r); }
        };
        auto zweiter = std::make_shared<Zweiter>();
        zweiter->echt = std::make_shared<ScriptedMessages>();
        zweiter->f = &f;
        zweiter->echt->answer(mb::OK);
        zweiter->echt->answer(mb::Cancel);
        setMessageService(zweiter);
        f.pbUpdateDb->click();
        setMessageService(std::shared_ptr<MessageService>(&env->msg(), [](MessageService*) {}));
        fnc_UpdateVorPrüfungTest({});
        QVERIFY(modal);
        QCOMPARE(zweiter->echt->count(), 2);   // one run: its last message and the restart question
        QVERIFY(zweiter->echt->asked().at(1).prompt.startsWith(QStringLiteral("Bitte starten Sie das Programm neu")));
        QCOMPARE(QDir(env->pfad()).entryList({QStringLiteral("Tamrix408_??_??_????*.mdb")}, QDir::Files).size(), 1);
        QVERIFY(!ereignis);
        QTRY_VERIFY(ereignis);
        QVERIFY(!inTransaktion);
        QVERIFY(f.pbUpdateDb->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Without a disc in the working folder nothing is proposed; a typed or
    // chosen name enables the button; a cancelled dialog keeps the last choice.
    void updateAuswahl()
    {
        auto& f = form<frmRefresh>();
        QVERIFY(f.txtDb_neu->text().isEmpty());
        QVERIFY(!f.pbUpdateDb->isEnabled());
        env->msg().answerFile(QStringLiteral("/media/cdrom/Tamrix408_neu.mdb"));
        f.pbSearch->click();
        QCOMPARE(f.txtDb_neu->text(), QStringLiteral("/media/cdrom/Tamrix408_neu.mdb"));
        QVERIFY(f.pbUpdateDb->isEnabled());
        f.txtDb_neu->setText(QStringLiteral("anders.mdb"));
        f.pbSearch->click();   // cancelled: the last choice comes back
        QCOMPARE(f.txtDb_neu->text(), QStringLiteral("/media/cdrom/Tamrix408_neu.mdb"));
        // A missing file is reported, nothing else happens.
        f.pbUpdateDb->click();
        QCOMPARE(env->msg().count(), 3);
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_09 - ")));
        QCOMPARE(gDatenbankUpdate, 0);
    }

    // The bulk deletion: one question, then every listed protocol with its
    // measured values and checks; No deletes nothing; a failing statement
    // deletes nothing and says so; an empty list asks nothing.
    void loeschen_data()
    {
        QTest::addColumn<QString>("kunde");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("fehlerTeil");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("protokolle");
        QTest::newRow("one customer, Yes") << "Meier" << int(mb::Yes) << ""
                                           << "Sollen jetzt diese 3 Protokolle gelöscht werden?"
                                           << "Protokolle wurden gelöscht!" << 1;
        QTest::newRow("single protocol, Yes") << "Schulz" << int(mb::Yes) << ""
                                              << "Soll dieses Protokoll jetzt gelöscht werden?"
                                              << "Protokolle wurden gelöscht!" << 3;
        QTest::newRow("No") << "Meier" << int(mb::No) << "" << "Sollen jetzt diese 3 Protokolle gelöscht werden?"
                            << "" << 4;
        QTest::newRow("one failing statement") << "Meier" << int(mb::Yes) << "DELETE FROM SecControl"
                                               << "Sollen jetzt diese 3 Protokolle gelöscht werden?"
                                               << "Die Protokolle konnten nicht gelöscht werden" << 4;
    }
    void loeschen()
    {
        QFETCH(QString, kunde);
        QFETCH(int, antwort);
        QFETCH(QString, fehlerTeil);
        QFETCH(QString, frage);
        QFETCH(QString, meldung);
        QFETCH(int, protokolle);
        fnc_DeleteExtendedZeigen();
        auto& f = form<frmDeleteExtended>();
        QCOMPARE(f.laAnzProt->text(), QStringLiteral("4 Protokolle"));
        QCOMPARE(f.laKunde->text(), QStringLiteral("Kunden (2)"));
        QVERIFY(wählen(f.cmbKunde, kunde) >= 0);
        env->msg().clear();
        if (!fehlerTeil.isEmpty())
            gDatenbank->failStatementsContaining(fehlerTeil);
        env->msg().answer(antwort);
        f.pbDelete->click();
        gDatenbank->failStatementsContaining(QString());
        QCOMPARE(env->msg().asked().at(0).prompt, frage);
        QCOMPARE(env->msg().asked().at(0).title, QStringLiteral("Protokolle löschen"));
        QCOMPARE(env->msg().count(), meldung.isEmpty() ? 1 : 2);
        if (!meldung.isEmpty())
            QVERIFY(env->msg().last().prompt.startsWith(meldung));
        QCOMPARE(anzahl("Protokoll"), protokolle);
        for (const char* t : {"Messwerte", "SecControl", "Blutdruck"})
            QCOMPARE(anzahl(t), protokolle);
        if (meldung.startsWith(QLatin1String("Protokolle wurden"))) {
            QCOMPARE(f.laAnzProt->text(), QStringLiteral("%1 Protokoll%2").arg(protokolle).arg(protokolle == 1 ? "" : "e"));
            QCOMPARE(f.filter().FilterActive, false);
        } else {
            QCOMPARE(f.cmbKunde->currentText(), kunde);
        }
        // A list that is empty now asks nothing.
        gDatenbank->execute(QStringLiteral("DELETE FROM Protokoll"));
        f.pbBack->click();
        env->msg().clear();
        f.pbDelete->click();
        QCOMPARE(env->msg().count(), 0);
    }

    // A list longer than the grid reads at once: the count and the deletion
    // take every listed protocol, not the rows shown so far, and a protocol
    // whose device is gone is neither listed nor counted nor deleted; the
    // customer key column is there but practically hidden.
    void loeschenLangeListe()
    {
        {
            Transaktion t(*gDatenbank);
            for (int id = 100; id < 600; ++id)
                gDatenbank->execute(QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, GerätID, "
                                                   "ErstellDatum) VALUES (?1, 'L', 2, 20, '2024-01-01')"),
                                    {id});
            gDatenbank->execute(QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, GerätID, "
                                               "ErstellDatum) VALUES (700, 'ohne Gerät', 2, 999, '2024-01-01')"));
            t.commit();
        }
        fnc_DeleteExtendedZeigen();
        auto& f = form<frmDeleteExtended>();
        QCOMPARE(f.laAnzProt->text(), QStringLiteral("504 Protokolle"));
        QVERIFY(f.DBGrid1->ansicht()->columnWidth(6) <= 4);
        QVERIFY(wählen(f.cmbKunde, QStringLiteral("Meier")) >= 0);
        QCOMPARE(f.laAnzProt->text(), QStringLiteral("503 Protokolle"));
        QVERIFY(f.DBGrid1->ansicht()->columnWidth(6) <= 4);
        env->msg().clear();
        env->msg().answer(mb::Yes);
        f.pbDelete->click();
        QCOMPARE(env->msg().asked().at(0).prompt, QStringLiteral("Sollen jetzt diese 503 Protokolle gelöscht werden?"));
        QCOMPARE(anzahl("Protokoll"), 2);
        QCOMPARE(f.laAnzProt->text(), QStringLiteral("1 Protokoll"));
    }

    // The date pickers name months and days in the UI language chosen in the
    // program, whatever the machine's locale, and show the date in the
    // user's short date format.
    void datumswahlInDerSprache_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QLocale::Language>("kalender");
        QTest::newRow("German") << 1 << QLocale::German;
        QTest::newRow("English") << 2 << QLocale::English;
    }
    void datumswahlInDerSprache()
    {
        QFETCH(int, sprache);
        QFETCH(QLocale::Language, kalender);
        gSprache = sprache;
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        for (QDateEdit* p : {f.dtpVon, f.dtpBis}) {
            QCOMPARE(p->calendarWidget()->locale().language(), kalender);
            QCOMPARE(p->locale().language(), kalender);
        }
        QCOMPARE(f.dtpVon->text(), QStringLiteral("15.01.2025"));
        fnc_ResetRegionalLocale();
    }

    // The customer query from the menu: every customer and device, narrowed
    // by a list, the export of exactly the grid's rows.
    void kundenabfrage()
    {
        QAction* menü = form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"));
        QVERIFY(menü && menü->isEnabled());
        menü->trigger();
        auto& f = form<frmSort>();
        QVERIFY(f.isShown());
        QCOMPARE(f.DBGrid1->zeilen(), 5);
        QCOMPARE(f.laPLZ->text(), QStringLiteral("PLZ (3)"));
        QCOMPARE(f.dtpVon->date(), QDate(2025, 1, 15));
        QCOMPARE(f.dtpBis->date(), QDate(2026, 10, 10));
        QVERIFY(wählen(f.cmbOrt, QStringLiteral("Hamburg")) >= 0);
        QCOMPARE(f.DBGrid1->zeilen(), 3);
        QCOMPARE(f.cmbPLZ->currentText(), QStringLiteral("20095"));
        QCOMPARE(f.laPLZ->text(), QStringLiteral("PLZ (1)"));
        // Choosing the customer without devices lists no empty manufacturer.
        f.pbBack->click();
        QVERIFY(wählen(f.cmbKunde, QStringLiteral("Adler")) >= 0);
        QCOMPARE(f.cmbHersteller->count(), 0);
        QCOMPARE(f.laHerst->text(), QStringLiteral("Hersteller (0)"));
        QCOMPARE(env->msg().count(), 0);

        // A click on the calendar that leaves the range as it is chooses it.
        f.pbBack->click();
        emit f.dtpBis->calendarWidget()->clicked(f.dtpBis->date());
        QCOMPARE(f.filter().FilterOrder[5], 1);
        QCOMPARE(f.DBGrid1->zeilen(), 4);

        f.pbBack->click();
        QVERIFY(wählen(f.cmbOrt, QStringLiteral("Hamburg")) >= 0);
        f.DBGrid1_HeadClick(5);
        f.pbAbsteigend->click();
        QString geöffnet;
        setzeTabellenÖffner([&](const QString& p) -> std::optional<AppError> {
            geöffnet = p;
            return std::nullopt;
        });
        f.pbExcel->click();
        QVERIFY(QFileInfo(geöffnet).fileName().startsWith(QStringLiteral("KundenSort_")));
        const QString blatt = fnc_ZipTeil(geöffnet, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString texte = fnc_ZipTeil(geöffnet, QStringLiteral("xl/sharedStrings.xml"));
        const QString mappe = fnc_ZipTeil(geöffnet, QStringLiteral("xl/workbook.xml"));
        QVERIFY(mappe.contains(QStringLiteral("name=\"Kunden\"")));
        QVERIFY(blatt.contains(QStringLiteral("<dimension ref=\"A1:I4\"/>")));
        // A1 is selected: the file names no other cell (A1 is the format's default).
        QVERIFY(!blatt.contains(QStringLiteral("<selection")) || blatt.contains(QStringLiteral("activeCell=\"A1\"")));
        for (const char* t : {"Nächste Kalibrierung", "Identnummer", "Meier", "09/2026", "02/2026", "01/2025", "ID-20"})
            QVERIFY2(texte.contains(QString::fromUtf8(t)), t);
        QVERIFY(!texte.contains(QStringLiteral("Schulz")));
        QVERIFY(texte.indexOf(QStringLiteral("09/2026")) < texte.indexOf(QStringLiteral("01/2025")));
        // The calibration dates are date values in the built-in short date,
        // which the spreadsheet program shows as its user writes dates.
        for (const QString& z : {QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")}) {
            const ZellFormat f = fnc_ZellFormat(geöffnet, 1, z);
            QVERIFY2(f.id == 14, qPrintable(z + QStringLiteral(": ") + QString::number(f.id) + f.code));
        }
    }

    // An export that cannot be written opens nothing, leaves no file and
    // says why in the box's language: the system's reason for the file (a
    // path through a file, a working folder that refuses it), no word of the
    // other language.
    void exportFehler_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("text");   // %1 the file
        QTest::newRow("German, path through a file")
            << 1 << "datei" << "Die Tabelle konnte nicht nach %1 exportiert werden (Ein Teil des Pfads ist kein Ordner).";
        QTest::newRow("English, path through a file")
            << 2 << "datei" << "The table could not be exported to %1 (A part of the path is not a folder).";
        QTest::newRow("German, folder not writable")
            << 1 << "schreibgeschützt"
            << "Die Tabelle konnte nicht nach %1 exportiert werden (Der Zugriff wurde verweigert).";
        QTest::newRow("English, folder not writable")
            << 2 << "schreibgeschützt" << "The table could not be exported to %1 (Access was refused).";
    }
    void exportFehler()
    {
        QFETCH(int, sprache);
        QFETCH(QString, fall);
        QFETCH(QString, text);
        if (fall == QStringLiteral("schreibgeschützt"))
            OHNE_ROOT_AUSFUEHREN();
        gSprache = sprache;
        bool geöffnet = false;
        setzeTabellenÖffner([&](const QString&) -> std::optional<AppError> {
            geöffnet = true;
            return std::nullopt;
        });
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        env->msg().clear();
        // The file the export names leads through a file, or lies in a folder that refuses it.
        setzeUhr(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        const QString pfad = fnc_NeuerExcelPfad(fnc_ExportVorlage(sprache));
        const QFileDevice::Permissions rechte = QFile::permissions(env->pfad());
        auto zurück = qScopeGuard([&] {
            setzeUhr(QDateTime());
            QFile::setPermissions(env->pfad(), rechte);
        });
        if (fall == QLatin1String("datei")) {
            QVERIFY(QFile(env->pfad(QStringLiteral("datei"))).open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(env->pfad(QStringLiteral("datei/mappe.xlsx")), pfad));
        } else {
            QVERIFY(QFile::setPermissions(env->pfad(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        f.pbExcel->click();
        QVERIFY(!geöffnet);
        QVERIFY(!QFileInfo::exists(pfad));
        QCOMPARE(env->msg().count(), 1);
        const QString prompt = env->msg().last().prompt;
        QCOMPARE(prompt, text.arg(pfad));
        QVERIFY2(fremdeWorte(QString(prompt).remove(pfad), sprache).isEmpty(), qPrintable(prompt));
    }

    // The query's grid shows its headers and its values (the dates among
    // them) whole, in both languages.
    void gitterGanz_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 1;
        QTest::newRow("English") << 2;
    }
    void gitterGanz()
    {
        QFETCH(int, sprache);
        gSprache = sprache;
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        QVERIFY(f.DBGrid1->zeilen() > 0);
        QHeaderView* kopf = f.DBGrid1->ansicht()->horizontalHeader();
        const QFontMetrics zfm = f.DBGrid1->ansicht()->fontMetrics();
        for (int s = 0; s < 9; ++s) {
            const QString k = f.DBGrid1->spaltenkopf(s);
            QVERIFY2(kopf->sectionSize(s) >= kopf->fontMetrics().horizontalAdvance(k) + 6,
                     qPrintable(QStringLiteral("%1: %2").arg(k).arg(kopf->sectionSize(s))));
            for (int z = 0; z < f.DBGrid1->zeilen(); ++z) {
                const QString t = f.DBGrid1->zellText(z, s);
                QVERIFY2(kopf->sectionSize(s) >= zfm.horizontalAdvance(t) + 6,
                         qPrintable(QStringLiteral("%1 '%2': %3").arg(k, t).arg(kopf->sectionSize(s))));
            }
        }
    }

    // Dates typed into the query's date fields are taken once typed (Enter),
    // not digit by digit; a range from after to is refused as the pickers'
    // rule says: the field goes back to its value at focus.
    void getippteDaten_data()
    {
        QTest::addColumn<bool>("von");
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("until, a later year") << false << "2027" << true;
        QTest::newRow("from, an earlier year") << true << "2024" << true;
        QTest::newRow("from after until") << true << "2027" << false;
    }
    void getippteDaten()
    {
        QFETCH(bool, von);
        QFETCH(QString, jahr);
        QFETCH(bool, genommen);
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        QVERIFY(fensterAktivieren(&f));
        QDateEdit* p = von ? f.dtpVon : f.dtpBis;
        const QDate vorher = p->date();
        p->setFocus();
        QTRY_VERIFY(p->hasFocus());
        p->setCurrentSection(QDateTimeEdit::YearSection);
        p->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(p, jahr);
        QCOMPARE(f.filter().FilterOrder[5], 0);   // nothing taken while the year is typed
        QTest::keyClick(p, Qt::Key_Return);
        if (genommen) {
            QCOMPARE(p->date(), QDate(jahr.toInt(), vorher.month(), vorher.day()));
            QCOMPARE(f.filter().FilterOrder[5], 1);
        } else {
            QCOMPARE(p->date(), vorher);
            QCOMPARE(f.filter().FilterOrder[5], 0);
        }
        QCOMPARE(env->msg().count(), 0);
    }

    // A whole date typed into a date field (all selected, typed, Tab) is
    // taken whole, in the user's short date or as yyyy-MM-dd; a text that is
    // no whole date is refused with a message and the field keeps its date.
    // The typed texts are written by the locale's rules.
    void ganzesDatumGetippt_data()
    {
        QTest::addColumn<QString>("muster");   // a QDate pattern; "regional", "regional yy": the locale's short date (with a two-digit year)
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("text");     // typed as it stands when there is no pattern
        QTest::addColumn<bool>("genommen");
        QTest::newRow("short date") << "regional" << QDate(2027, 1, 1) << "" << true;
        QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << QDate(2027, 1, 1) << "" << true;
        QTest::newRow("two-digit year") << "regional yy" << QDate(2027, 1, 1) << "" << false;
        QTest::newRow("no such day") << "" << QDate() << "2027-02-30" << false;
        QTest::newRow("year and month only") << "" << QDate() << "2027-01" << false;
    }
    void ganzesDatumGetippt()
    {
        QFETCH(QString, muster);
        QFETCH(QDate, datum);
        QFETCH(QString, text);
        QFETCH(bool, genommen);
        const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
        QVERIFY(r);
        muster = fnc_DatumsMuster(muster, *r);
        if (!muster.isEmpty())
            text = datum.toString(muster);
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        QVERIFY(fensterAktivieren(&f));
        QDateEdit* p = f.dtpBis;
        const QDate vorher = p->date();
        p->setFocus();
        QTRY_VERIFY(p->hasFocus());
        QTest::keyClick(p, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p, text);
        QCOMPARE(f.filter().FilterOrder[5], 0);   // nothing taken while typing
        QTest::keyClick(p, Qt::Key_Tab);
        QTest::qWait(20);
        if (genommen) {
            QCOMPARE(p->date(), datum);
            QCOMPARE(p->text(), datum.toString(r->datum));
            QCOMPARE(f.filter().FilterOrder[5], 1);
            QCOMPARE(env->msg().count(), 0);
        } else {
            QCOMPARE(p->date(), vorher);
            QCOMPARE(p->text(), vorher.toString(r->datum));
            QCOMPARE(f.filter().FilterOrder[5], 0);
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().prompt,
                     QStringLiteral("\"%1\" ist kein gültiges Datum.\rBitte geben Sie das Datum ganz ein, z. B. %2 "
                                    "oder JJJJ-MM-TT.")
                         .arg(text, vorher.toString(r->datum)));
            QCOMPARE(env->msg().last().title, QStringLiteral("Eingabefehler"));
        }
    }

    // Where the export went and, when no spreadsheet program took it, why:
    // xdg-open's failure (a stand-in's, on the search path) by its kind, in
    // the box's language, with no word of the other language and none of
    // xdg-open's English.
    void exportSagtWohin_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("code");   // the stand-in's exit code; -1: no xdg-open at all
        QTest::addColumn<QString>("text");
        const QString de = QStringLiteral("Die Tabelle wurde gespeichert:\r%1");
        const QString deNicht = de + QStringLiteral("\r\rSie konnte nicht mit einem Tabellenprogramm geöffnet werden:\r");
        const QString en = QStringLiteral("The table has been saved:\r%1");
        const QString enNicht = en + QStringLiteral("\r\rIt could not be opened with a spreadsheet program:\r");
        const auto zeile = [&](const char* fall, int code, const char* grundDe, const char* grundEn) {
            QTest::addRow("German, %s", fall) << 1 << code << (code == 0 ? de : deNicht + QString::fromUtf8(grundDe));
            QTest::addRow("English, %s", fall) << 2 << code << (code == 0 ? en : enNicht + QString::fromUtf8(grundEn));
        };
        zeile("opened", 0, "", "");
        zeile("no program for the type", öffnerCode::kKeinProgramm, "Für diesen Dateityp ist kein Programm eingerichtet.",
              "No program is set up for this type of file.");
        zeile("the program failed", öffnerCode::kFehlgeschlagen,
              "Das für diesen Dateityp eingerichtete Programm hat die Datei nicht geöffnet.",
              "The program set up for this type of file did not open it.");
        zeile("no xdg-open", -1, "Das Programm zum Öffnen von Dateien (xdg-open) ist nicht installiert.",
              "The program that opens files (xdg-open) is not installed.");
    }
    void exportSagtWohin()
    {
        QFETCH(int, sprache);
        QFETCH(int, code);
        QFETCH(QString, text);
        gSprache = sprache;
        XdgAttrappe xdg(env->pfad(QStringLiteral("bin")), code < 0 ? QString() : XdgAttrappe::skriptMitCode(code));
        QVERIFY(xdg.ok());
        XdgAttrappe::desktopÖffnerEinsetzen();
        form<frmDesktop>().findChild<QAction*>(QStringLiteral("mnuRoute"))->trigger();
        auto& f = form<frmSort>();
        env->msg().clear();
        f.pbExcel->click();
        const QStringList mappen = QDir(env->pfad()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QCOMPARE(mappen.size(), 1);
        const QString datei = QDir::toNativeSeparators(env->pfad(mappen.constFirst()));
        QCOMPARE(env->msg().count(), 1);
        const QString prompt = env->msg().last().prompt;
        QCOMPARE(prompt, text.arg(datei));
        QCOMPARE(env->msg().last().title, QStringLiteral("Export Excel"));
        QVERIFY2(fremdeWorte(QString(prompt).remove(datei), sprache).isEmpty(), qPrintable(prompt));
        QVERIFY2(!prompt.contains(QStringLiteral("xdg-open:")), qPrintable(prompt));
        if (code > 0)
            QVERIFY2(!prompt.contains(XdgAttrappe::worte(code).arg(datei)), qPrintable(prompt));
    }

    // The texts as the program's own, odd spellings included; language 0
    // keeps the layout's.
    void texte_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("kopf0");
        QTest::addColumn<QString>("laOrt");
        QTest::addColumn<QString>("label8");
        QTest::addColumn<QString>("zähler");
        QTest::newRow("German") << 1 << "Erweitertes Löschen" << "Protokoll" << "Protokolle (4)" << "bis: " << "4 Protokolle";
        QTest::newRow("English") << 2 << "Delete Extended" << "Protokol" << "Protocols (4)" << "until: " << "4 Protocols";
        QTest::newRow("language 0") << 0 << "erweitertes Löschen" << "Protokoll-Nr" << "Protokollnummer" << "bis:" << "";
    }
    void texte()
    {
        QFETCH(int, sprache);
        QFETCH(QString, titel);
        QFETCH(QString, kopf0);
        QFETCH(QString, laOrt);
        QFETCH(QString, label8);
        QFETCH(QString, zähler);
        gSprache = sprache;
        auto& f = form<frmDeleteExtended>();
        QCOMPARE(f.windowTitle(), titel);
        QCOMPARE(f.DBGrid1->spaltenkopf(0), kopf0);
        QCOMPARE(f.DBGrid1->spaltenkopf(6), QStringLiteral("KundenID"));
        QCOMPARE(f.laOrt->text(), laOrt);
        QCOMPARE(f.Label8->text(), label8);
        QCOMPARE(f.laAnzProt->text(), zähler);
        QCOMPARE(f.pbAufsteigend->text(), QStringLiteral("&A-Z"));
        auto& r = form<frmRefresh>();
        QCOMPARE(r.pbSearch->text(), QStringLiteral("..."));
        QCOMPARE(r.pbUpdateDb->text(), sprache == 1   ? QStringLiteral("Datenbank &aktualisieren")
                                       : sprache == 2 ? QStringLiteral("&Update database")
                                                      : QStringLiteral("Datenbank aktualisieren"));
    }
};

QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
