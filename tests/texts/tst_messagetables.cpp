// Messages as data: every row of every message table is walked (keys in
// order and unique, both languages and titles set, the same placeholders in
// both), and the one function that shows a row picks the language, the
// title, the style and the arguments as the rows say.
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "support/testsupport.h"
#include "texts/meldungen.h"
#include "texts/meldungen_devices.h"
#include "texts/meldungen_masterdata.h"
#include "texts/meldungen_shell.h"
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QSet<QString> platzhalter(const char* text)
{
    QSet<QString> s;
    static const QRegularExpression re(QStringLiteral("%[1-9]"));
    for (const auto& m : re.globalMatch(QString::fromUtf8(text)))
        s.insert(m.captured());
    return s;
}

// Rows whose languages deliberately differ in their placeholders.
bool platzhalterAusnahme(const QString& subsystem, const QString& name)
{
    // The English text names no missing fields.
    return (subsystem == QLatin1String("masterdata") && name == QStringLiteral("GerätDatenUnvollständig"))
        || (subsystem == QLatin1String("recipes")
            && (name == QStringLiteral("NeuUnvollständig") || name == QStringLiteral("ÄndUnvollständig")));
}

class SpracheZurück {
public:
    explicit SpracheZurück(int s) : m_alt(gSprache) { gSprache = s; }
    ~SpracheZurück() { gSprache = m_alt; }

private:
    int m_alt;
};

}  // namespace

class TestMeldungen : public QObject {
    Q_OBJECT
private slots:
    void jedeZeile_data();
    void jedeZeile();
    void registerVollstaendig();
    void spracheDerZeile_data();
    void spracheDerZeile();
    void argumente();
    void zeigtUeberDenDienst();
};

void TestMeldungen::jedeZeile_data()
{
    QTest::addColumn<QString>("subsystem");
    QTest::addColumn<int>("index");
    for (const auto& reg : alleMeldungstabellen()) {
        const auto& t = reg.tabelle();
        for (int i = 0; i < int(t.size()); ++i)
            QTest::newRow(qPrintable(QString::fromUtf8(reg.subsystem) + QLatin1Char('/') +
                                     QString::fromUtf8(t[i].name ? t[i].name : "?")))
                << QString::fromUtf8(reg.subsystem) << i;
    }
}

void TestMeldungen::jedeZeile()
{
    QFETCH(QString, subsystem);
    QFETCH(int, index);
    const MeldungTabelle* tabelle = nullptr;
    for (const auto& reg : alleMeldungstabellen())
        if (subsystem == QLatin1String(reg.subsystem))
            tabelle = &reg.tabelle();
    QVERIFY(tabelle);
    const MeldungZeile& z = (*tabelle)[index];

    // The key names its own row, once.
    QCOMPARE(z.schlüssel, index);
    QVERIFY(z.name && *z.name);
    for (int i = 0; i < int(tabelle->size()); ++i)
        if (i != index)
            QVERIFY2(QString::fromUtf8((*tabelle)[i].name) != QString::fromUtf8(z.name), z.name);

    // Both languages with text and title.
    QVERIFY2(z.de && *z.de, "German text missing");
    QVERIFY2(z.en && *z.en, "English text missing");
    QVERIFY2(z.titelDe && *z.titelDe, "German title missing");
    QVERIFY2(z.titelEn && *z.titelEn, "English title missing");

    // The same arguments in both languages, numbered from %1 without a gap.
    const QSet<QString> de = platzhalter(z.de), en = platzhalter(z.en);
    for (int n = 1; n <= de.size(); ++n)
        QVERIFY2(de.contains(QLatin1Char('%') + QString::number(n)), z.de);
    if (!platzhalterAusnahme(subsystem, QString::fromUtf8(z.name)))
        QCOMPARE(en, de);
    else
        QVERIFY(en.size() < de.size());   // the exception still holds

    // A button set and an icon the message box knows.
    QVERIFY(mb::buttons(z.stil) <= mb::RetryCancel);
    QVERIFY((z.stil & ~(0x0F | 0x70 | mb::DefaultButton2 | mb::DefaultButton3)) == 0);
    const int icon = mb::icon(z.stil);
    QVERIFY(icon == 0 || icon == mb::Critical || icon == mb::Question || icon == mb::Exclamation ||
            icon == mb::Information);
}

void TestMeldungen::registerVollstaendig()
{
    // Each table once in the register, each with rows.
    QSet<const MeldungTabelle*> gesehen;
    QSet<QString> namen;
    for (const auto& reg : alleMeldungstabellen()) {
        QVERIFY(!reg.tabelle().empty());
        QVERIFY(!gesehen.contains(&reg.tabelle()));
        gesehen.insert(&reg.tabelle());
        QVERIFY(!namen.contains(QString::fromUtf8(reg.subsystem)));
        namen.insert(QString::fromUtf8(reg.subsystem));
    }
    QVERIFY(gesehen.contains(&meldungen_devices()));
    QVERIFY(gesehen.contains(&meldungen_masterdata()));
    QVERIFY(gesehen.contains(&meldungen_shell()));
    // A key reaches its own row.
    QCOMPARE(QString::fromUtf8(meldungsZeile(MeldungShell::AnmeldungUngültig).name),
             QStringLiteral("AnmeldungUngültig"));
    QCOMPARE(QString::fromUtf8(meldungsZeile(MeldungStammdaten::KundeExistiert).name),
             QStringLiteral("KundeExistiert"));
    QCOMPARE(QString::fromUtf8(meldungsZeile(MeldungGeräte::KeinReset).name), QStringLiteral("KeinReset"));
}

void TestMeldungen::spracheDerZeile_data()
{
    QTest::addColumn<int>("sonst");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<int>("gezeigt");   // 1 German, 2 English, 0 none
    const int nichts = int(SonstSprache::Nichts), null = int(SonstSprache::NullDeutsch),
              en = int(SonstSprache::Englisch), de = int(SonstSprache::Deutsch);
    for (int s : {nichts, null, en, de}) {
        QTest::addRow("%d/1", s) << s << 1 << 1;
        QTest::addRow("%d/2", s) << s << 2 << 2;
    }
    QTest::newRow("nichts/0") << nichts << 0 << 0;
    QTest::newRow("nichts/3") << nichts << 3 << 0;
    QTest::newRow("nulldeutsch/0") << null << 0 << 1;
    QTest::newRow("nulldeutsch/3") << null << 3 << 0;
    QTest::newRow("englisch/0") << en << 0 << 2;
    QTest::newRow("englisch/-1") << en << -1 << 2;
    QTest::newRow("deutsch/0") << de << 0 << 1;
    QTest::newRow("deutsch/3") << de << 3 << 1;
}

void TestMeldungen::spracheDerZeile()
{
    QFETCH(int, sonst);
    QFETCH(int, sprache);
    QFETCH(int, gezeigt);
    TestUmgebung u;
    SpracheZurück s(sprache);
    const MeldungZeile z{0, "Probe", mb::YesNo | mb::Question, "Frage?", "Titel", "Question?", "Title",
                         SonstSprache(sonst)};
    const int antwort = fnc_Meldung(z);
    if (gezeigt == 0) {
        QCOMPARE(u.msg().count(), 0);
        QCOMPARE(antwort, 0);   // no box: neither Yes nor any other answer
        return;
    }
    QCOMPARE(u.msg().count(), 1);
    QCOMPARE(antwort, int(mb::Yes));   // the default button of a Yes/No box
    QCOMPARE(u.msg().last().prompt, gezeigt == 1 ? QStringLiteral("Frage?") : QStringLiteral("Question?"));
    QCOMPARE(u.msg().last().title, gezeigt == 1 ? QStringLiteral("Titel") : QStringLiteral("Title"));
    QCOMPARE(u.msg().last().style, mb::YesNo | mb::Question);
}

void TestMeldungen::argumente()
{
    const MeldungZeile z{0, "Probe", mb::OKOnly, "%2 vor %1, 100%, %3", "T", "%1 before %2", "T"};
    // Each placeholder once, an argument's own "%1" left as it is, a missing
    // argument's placeholder kept, a lone "%" kept.
    QCOMPARE(meldungsText(z, 1, {QStringLiteral("a%1"), QStringLiteral("b")}), QStringLiteral("b vor a%1, 100%, %3"));
    QCOMPARE(meldungsText(z, 2, {QStringLiteral("x"), QStringLiteral("%2")}), QStringLiteral("x before %2"));
    // Without arguments the text is the row's, byte for byte.
    QCOMPARE(meldungsText(meldungsZeile(MeldungShell::KeineDrehrichtung), 1),
             QStringLiteral("Sie haben keine Drehrichtung gewählt!\r\nDer Motor kann nicht eingeschaltet werden."));
    QVERIFY(meldungsText(z, 3).isNull());
}

void TestMeldungen::zeigtUeberDenDienst()
{
    TestUmgebung u;
    {
        SpracheZurück s(1);
        fnc_Meldung(MeldungGeräte::SchnittstelleReserviert, QString::number(3));
        QCOMPARE(u.msg().last().prompt, QStringLiteral("Die Schnittstelle 3 ist reserviert!"));
        QCOMPARE(u.msg().last().title, QStringLiteral("Ändern der Schnittstelle"));
        QCOMPARE(u.msg().last().style, int(mb::Critical));
    }
    {
        SpracheZurück s(2);
        fnc_Meldung(MeldungStammdaten::TolNochVerwendet, QString::number(2));
        QCOMPARE(u.msg().last().prompt,
                 QStringLiteral("This specification is still used by 2 recipe(s) and cannot be deleted!"));
        QCOMPARE(u.msg().last().title, QStringLiteral("Delete"));
    }
    QCOMPARE(u.msg().count(), 2);
}

QTEST_GUILESS_MAIN(TestMeldungen)
#include "tst_messagetables.moc"
