// The real dialogs of the message layer, shown headless and answered by a
// timer: their buttons speak the program's language (not Qt's English), the
// answer is the button clicked, and a box is wide enough for its whole title.
#include "platform/ui/qtmessages.h"
#include "support/testsupport.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
QString ohneKürzel(QString s) { return s.remove(QLatin1Char('&')); }

QStringList knopfTexte(QWidget* w)
{
    QStringList l;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            l << ohneKürzel(b->text());
    l.sort();
    return l;
}

QAbstractButton* knopf(QWidget* w, const QString& text)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && ohneKürzel(b->text()) == text)
            return b;
    return nullptr;
}

// Runs `zeigen` (which opens a modal dialog) and calls `antworten` with the
// dialog once it is up. Should no dialog come, or it stay open, it is closed
// after a few seconds so that the test fails instead of hanging.
void mitDialog(const std::function<void()>& zeigen, const std::function<void(QDialog*)>& antworten)
{
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        t.stop();
        antworten(d);
    });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    t.start();
    notbremse.start(5000);
    zeigen();
}

// The width a title bar needs at the least: the title in a bold font, the
// window icon and a close button.
int titelMindestens(const QString& titel)
{
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(titel) + 100;
}
}  // namespace

class TestQtMessages : public QObject {
    Q_OBJECT
    int sprache = 1;
    QtMessages meldungen{[this] { return sprache; }};

private slots:
    // Every combination of buttons in German and English; the button clicked
    // is the answer.
    void knoepfeInDerSprache_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QStringList>("knöpfe");
        QTest::addColumn<QString>("klick");
        QTest::addColumn<int>("antwort");
        const int Q = mb::Question;
        QTest::newRow("YesNo de") << 1 << (mb::YesNo | Q) << QStringList{"Ja", "Nein"} << "Nein" << int(mb::No);
        QTest::newRow("YesNo de, Ja") << 1 << (mb::YesNo | Q) << QStringList{"Ja", "Nein"} << "Ja" << int(mb::Yes);
        QTest::newRow("YesNo en") << 2 << (mb::YesNo | Q) << QStringList{"No", "Yes"} << "Yes" << int(mb::Yes);
        QTest::newRow("YesNoCancel de") << 1 << (mb::YesNoCancel | Q) << QStringList{"Abbrechen", "Ja", "Nein"}
                                        << "Abbrechen" << int(mb::Cancel);
        QTest::newRow("YesNoCancel en") << 2 << (mb::YesNoCancel | Q) << QStringList{"Cancel", "No", "Yes"} << "No"
                                        << int(mb::No);
        QTest::newRow("OKCancel de") << 1 << int(mb::OKCancel) << QStringList{"Abbrechen", "OK"} << "OK" << int(mb::OK);
        QTest::newRow("OKOnly de") << 1 << int(mb::Critical) << QStringList{"OK"} << "OK" << int(mb::OK);
        QTest::newRow("RetryCancel de") << 1 << int(mb::RetryCancel) << QStringList{"Abbrechen", "Wiederholen"}
                                        << "Wiederholen" << int(mb::Retry);
        QTest::newRow("AbortRetryIgnore de") << 1 << int(mb::AbortRetryIgnore)
                                             << QStringList{"Abbrechen", "Ignorieren", "Wiederholen"} << "Ignorieren"
                                             << int(mb::Ignore);
        QTest::newRow("AbortRetryIgnore en") << 2 << int(mb::AbortRetryIgnore) << QStringList{"Abort", "Ignore", "Retry"}
                                             << "Abort" << int(mb::Abort);
        // Without a language the windows show their German design captions.
        QTest::newRow("YesNo, language 0") << 0 << (mb::YesNo | Q) << QStringList{"Ja", "Nein"} << "Nein" << int(mb::No);
        QTest::newRow("YesNo, language 3") << 3 << (mb::YesNo | Q) << QStringList{"Ja", "Nein"} << "Ja" << int(mb::Yes);
    }
    void knoepfeInDerSprache()
    {
        QFETCH(int, stil);
        QFETCH(QString, klick);
        QFETCH(QStringList, knöpfe);
        QFETCH(int, antwort);
        QFETCH(int, sprache);
        this->sprache = sprache;
        QStringList gesehen;
        QString titel;
        int a = -1;
        mitDialog([&] { a = meldungen.msgBox(QStringLiteral("Wollen Sie?"), stil, QStringLiteral("Frage")); },
                  [&](QDialog* d) {
                      gesehen = knopfTexte(d);
                      titel = d->windowTitle();
                      if (QAbstractButton* b = knopf(d, klick))
                          b->click();
                  });
        QCOMPARE(gesehen, knöpfe);
        QCOMPARE(titel, QStringLiteral("Frage"));
        QCOMPARE(a, antwort);
    }

    // The language is the program's at the moment the box opens.
    void spracheWechselt()
    {
        for (int s : {2, 1, 2}) {
            sprache = s;
            QStringList gesehen;
            mitDialog([&] { meldungen.msgBox("?", mb::YesNo, "T"); },
                      [&](QDialog* d) {
                          gesehen = knopfTexte(d);
                          d->reject();
                      });
            QCOMPARE(gesehen, s == 2 ? QStringList({"No", "Yes"}) : QStringList({"Ja", "Nein"}));
        }
    }

    // Esc or the close box: the cancel answer where there is one, else the
    // answer of No for a question (Qt's escape button of a Yes/No box).
    void schliessenOhneKnopf_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("antwort");
        QTest::newRow("YesNoCancel") << int(mb::YesNoCancel) << int(mb::Cancel);
        QTest::newRow("OKCancel") << int(mb::OKCancel) << int(mb::Cancel);
        QTest::newRow("YesNo") << int(mb::YesNo) << int(mb::No);
        QTest::newRow("OK") << int(mb::OKOnly) << int(mb::OK);
    }
    void schliessenOhneKnopf()
    {
        QFETCH(int, stil);
        sprache = 1;
        int a = -1;
        mitDialog([&] { a = meldungen.msgBox("?", stil, "T"); },
                  [&](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTEST(a, "antwort");
    }

    // A box that comes while the hourglass shows (the program waits for the
    // rig) is answered with the usual pointer; the hourglass is back after it.
    // Without an hourglass the box changes no pointer.
    void pfeilUeberSanduhr_data()
    {
        QTest::addColumn<bool>("eingabe");
        QTest::newRow("message box") << false;
        QTest::newRow("input box") << true;
    }
    void pfeilUeberSanduhr()
    {
        QFETCH(bool, eingabe);
        while (QApplication::overrideCursor())   // left by a row that failed
            QApplication::restoreOverrideCursor();
        auto zeigen = [&] {
            QString a;
            if (eingabe)
                meldungen.inputBox("?", "T", "", a);
            else
                meldungen.msgBox("?", mb::OKOnly, "T");
        };
        int währenddessen = -2;
        auto schließen = [&](QDialog* d) {
            währenddessen = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            d->reject();
        };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mitDialog(zeigen, schließen);
        QCOMPARE(währenddessen, int(Qt::ArrowCursor));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
        QVERIFY(!QApplication::overrideCursor());
        mitDialog(zeigen, schließen);
        QCOMPARE(währenddessen, -1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A box is wide enough for its whole title, however short its text: the
    // motor-off error "Error" under "Motor Off" showed only "I" of its title.
    void titelGanz_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Motor Off") << 2 << "Error" << "Motor Off";
        QTest::newRow("Motor aus") << 1 << "Fehler" << "Motor aus";
        QTest::newRow("Programmende") << 1 << "Wollen Sie das Programm wirklich beenden?" << "Programmende";
        QTest::newRow("long title") << 2 << "X" << "The interface settings of the controller";
    }
    void titelGanz()
    {
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        this->sprache = sprache;
        int breite = 0;
        QString gezeigt;
        mitDialog([&] { meldungen.msgBox(text, mb::Exclamation, titel); },
                  [&](QDialog* d) {
                      breite = d->width();
                      gezeigt = d->windowTitle();
                      d->reject();
                  });
        QCOMPARE(gezeigt, titel);
        QVERIFY2(breite >= titelMindestens(titel), qPrintable(QString("%1 < %2").arg(breite).arg(titelMindestens(titel))));
    }

    // The input box: OK and Cancel in the program's language; OK gives the text.
    void eingabe_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QStringList>("knöpfe");
        QTest::addColumn<QString>("klick");
        QTest::addColumn<bool>("ok");
        QTest::newRow("de, OK") << 1 << QStringList{"Abbrechen", "OK"} << "OK" << true;
        QTest::newRow("de, Abbrechen") << 1 << QStringList{"Abbrechen", "OK"} << "Abbrechen" << false;
        QTest::newRow("en, Cancel") << 2 << QStringList{"Cancel", "OK"} << "Cancel" << false;
    }
    void eingabe()
    {
        QFETCH(int, sprache);
        QFETCH(QString, klick);
        QFETCH(bool, ok);
        this->sprache = sprache;
        QStringList gesehen;
        QString antwort = "alt";
        bool ergebnis = !ok;
        mitDialog([&] { ergebnis = meldungen.inputBox("Wert?", "Eingabe", "9,81", antwort); },
                  [&](QDialog* d) {
                      gesehen = knopfTexte(d);
                      if (auto* e = d->findChild<QLineEdit*>())
                          e->setText("12,5");
                      if (QAbstractButton* b = knopf(d, klick))
                          b->click();
                  });
        QTEST(gesehen, "knöpfe");
        QCOMPARE(ergebnis, ok);
        QCOMPARE(antwort, ok ? QString("12,5") : QString());
    }

    // The file dialog: its buttons in the program's language; cancelled gives "".
    void dateiDialog_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<QString>("annehmen");
        QTest::addColumn<QString>("abbrechen");
        QTest::newRow("open de") << 1 << false << QString::fromUtf8("Öffnen") << "Abbrechen";
        QTest::newRow("save de") << 1 << true << "Speichern" << "Abbrechen";
        QTest::newRow("open en") << 2 << false << "Open" << "Cancel";
    }
    void dateiDialog()
    {
        QFETCH(int, sprache);
        QFETCH(bool, speichern);
        QFETCH(QString, annehmen);
        QFETCH(QString, abbrechen);
        TestUmgebung env;
        this->sprache = sprache;
        QStringList gesehen;
        QString pfad = "alt";
        mitDialog([&] { pfad = meldungen.fileDialog({"Datenbank", env.pfad(), "Datenbank (*.mdb)", speichern}); },
                  [&](QDialog* d) {
                      if (auto* box = d->findChild<QDialogButtonBox*>())
                          gesehen = knopfTexte(box);
                      if (QAbstractButton* b = knopf(d, abbrechen))
                          b->click();
                      else
                          d->reject();
                  });
        QVERIFY2(gesehen.contains(annehmen), qPrintable(gesehen.join('|')));
        QVERIFY2(gesehen.contains(abbrechen), qPrintable(gesehen.join('|')));
        QCOMPARE(pfad, QString());
    }

    // Saving onto a file that exists asks first, in the program's language:
    // Ja takes the file, Nein goes back to the dialog.
    void dateiErsetzen_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QStringList>("knöpfe");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("de, Ja") << 1 << "Ja" << QStringList{"Ja", "Nein"} << true;
        QTest::newRow("de, Nein") << 1 << "Nein" << QStringList{"Ja", "Nein"} << false;
        QTest::newRow("en, Yes") << 2 << "Yes" << QStringList{"No", "Yes"} << true;
    }
    void dateiErsetzen()
    {
        QFETCH(int, sprache);
        QFETCH(QString, antwort);
        QFETCH(bool, genommen);
        TestUmgebung env;
        QFile vorhanden(env.pfad("alt.mdb"));
        QVERIFY(vorhanden.open(QIODevice::WriteOnly));
        vorhanden.close();
        this->sprache = sprache;
        int dialoge = 0;
        QStringList frageKnöpfe;
        QString frage;
        QTimer t;
        connect(&t, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            if (auto* m = qobject_cast<QMessageBox*>(w)) {
                frage = m->text();
                frageKnöpfe = knopfTexte(m);
                if (QAbstractButton* b = knopf(m, antwort))
                    b->click();
                else
                    m->reject();
            } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
                // Shown again after the question was answered No: cancelled.
                if (!frage.isEmpty()) {
                    ++dialoge;
                    d->reject();
                    return;
                }
                // The first showing; a choice the dialog did not take is
                // made again at the next look. The name is typed into the
                // name box: selectFile() leaves a box that has the focus as it is.
                dialoge = 1;
                d->selectFile(env.pfad("alt.mdb"));
                if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(env.pfad("alt.mdb"));
                QMetaObject::invokeMethod(d, "accept");
            }
        });
        t.start(10);
        QTimer notbremse;
        notbremse.setSingleShot(true);
        connect(&notbremse, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        notbremse.start(5000);
        const QString pfad = meldungen.fileDialog({"Sichern", env.pfad(), "Datenbank (*.mdb)", true});
        t.stop();
        QTEST(frageKnöpfe, "knöpfe");
        QVERIFY2(frage.startsWith("alt.mdb "), qPrintable(frage));
        QCOMPARE(pfad, genommen ? QFileInfo(env.pfad("alt.mdb")).absoluteFilePath() : QString());
        QCOMPARE(dialoge, genommen ? 1 : 2);
    }

    // The notice of a wait: a window of its own with the text under its
    // title, shown without waiting for anything, not modal, with no button
    // and no close box, wide enough for its title; it goes when it is closed.
    void wartehinweis()
    {
        const QString text = QStringLiteral("Im Ordner /tmp/<b>x</b> arbeitet gerade ein anderes Exemplar des Programms.");
        const int nummer = meldungen.hinweisZeigen(text, QStringLiteral("Bitte warten"));
        QPointer<QWidget> w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("Wartehinweis"))
                w = t;
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Bitte warten"));
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(w->findChildren<QAbstractButton*>().isEmpty());
        auto* zeile = w->findChild<QLabel*>(QStringLiteral("laHinweis"));
        QVERIFY(zeile);
        QCOMPARE(zeile->text(), text);
        QCOMPARE(zeile->textFormat(), Qt::PlainText);   // the folder's name as it is
        QVERIFY(w->width() >= titelMindestens(w->windowTitle()));
        meldungen.hinweisSchließen(nummer);
        QTRY_VERIFY(w.isNull());
        // Closed once; a second close of the same number does nothing.
        meldungen.hinweisSchließen(nummer);
    }
};

QTEST_MAIN(TestQtMessages)
#include "tst_qtmessages.moc"
