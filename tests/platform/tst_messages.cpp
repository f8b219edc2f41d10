// The message layer answers by script and records; the common error report
// has its exact texts in both languages and stays silent otherwise.
#include "platform/messages.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "support/testsupport.h"
#include <QtTest>

// Each slot builds its own TestUmgebung, so the recorded boxes start from zero; the count of 6
// below depends on that.
class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersAndDefaults()
    {
        TestUmgebung env;
        // Only one answer is scripted. The first MsgBox uses it up, and each later box falls back
        // to its default button.
        env.msg().answer(mb::No);
        QCOMPARE(MsgBox("Frage?", mb::YesNo | mb::Question, "Titel"), int(mb::No));
        // Empty script: the default button answers.
        QCOMPARE(MsgBox("Frage?", mb::YesNo | mb::DefaultButton2), int(mb::No));
        QCOMPARE(MsgBox("Frage?", mb::YesNoCancel | mb::DefaultButton3), int(mb::Cancel));
        QCOMPARE(MsgBox("Info"), int(mb::OK));
        // One scripted input: the first InputBox returns it, and the second finds the script empty
        // and returns an empty string as a cancel.
        env.msg().answerInput("9,81");
        QCOMPARE(InputBox("Wert", "T"), QString("9,81"));
        QCOMPARE(InputBox("Wert", "T"), QString());   // cancelled
        // Four MsgBox calls and two InputBox calls are all recorded, including the ones answered
        // by default.
        QCOMPARE(env.msg().count(), 6);
        QCOMPARE(env.msg().asked()[0].prompt, QString("Frage?"));
        QCOMPARE(env.msg().asked()[0].title, QString("Titel"));
        QCOMPARE(mb::icon(env.msg().asked()[0].style), int(mb::Question));
    }

    void errorReport_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        // Columns are language, expected prompt and expected title; the prompt has two blanks
        // after the dash.
        QTest::newRow("deutsch") << 1 << "Fehler 6005 -  3021 Kein aktueller Datensatz."
                                 << "!! Achtung Fehler !!";
        QTest::newRow("englisch") << 2 << "ERROR 6005 -  3021 No current record." << " !! Attention !!";
        // Languages 0 and 3 show no box, yet gFehlerNr and gFehlerText are still set for every
        // row.
        QTest::newRow("keine Sprache") << 0 << "" << "";
        QTest::newRow("Sprache 3") << 3 << "" << "";
    }
    void errorReport()
    {
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        TestUmgebung env;
        // gSprache is global state that fnc_Fehlermeldung reads, so it must be set before the
        // call.
        gSprache = sprache;
        fnc_Fehlermeldung("6005", AppError(3021, "Kein aktueller Datensatz."));
        QCOMPARE(gFehlerNr, 3021);
        QCOMPARE(gFehlerText, QString("Kein aktueller Datensatz."));
        if (text.isEmpty()) {
            QCOMPARE(env.msg().count(), 0);
            return;
        }
        QCOMPARE(env.msg().count(), 1);
        QCOMPARE(env.msg().last().prompt, text);
        QCOMPARE(env.msg().last().title, titel);
        QCOMPARE(mb::icon(env.msg().last().style), int(mb::Critical));
    }

    void errorReportWithOwnForm()
    {
        TestUmgebung env;
        gSprache = 0;
        FehlerForm f{"Fehler 1002-", "Fehler", "Error 1002-", "Error", true};
        fnc_Fehlermeldung(f, 3024, "Datei nicht gefunden.");
        // Unlike the common report, an own form still shows a box at language 0, using its German
        // prefix and title.
        QCOMPARE(env.msg().last().prompt, QString("Fehler 1002- 3024 Datei nicht gefunden."));
        QCOMPARE(env.msg().last().title, QString("Fehler"));
        gSprache = 2;
        fnc_Fehlermeldung(f, 3024, "File not found.");
        QCOMPARE(env.msg().last().prompt, QString("Error 1002- 3024 File not found."));
        // A negative number takes the sign place itself.
        fnc_Fehlermeldung(f, -5, "negativ");
        // A positive number gets a blank after the prefix, and a negative one puts its minus
        // there.
        QCOMPARE(env.msg().last().prompt, QString("Error 1002--5 negativ"));
        gSprache = -1;
        // Language -1 shows nothing, so the count stays at the three earlier reports.
        fnc_Fehlermeldung(f, 1, "x");
        QCOMPARE(env.msg().count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
