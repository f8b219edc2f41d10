/*
 * Checks the typed step fields, maps kind texts and shortcut keys to kind numbers, and runs the
 * statements that keep a recipe's steps in Rezepte or ÄndRez_temp numbered without gaps.
 * fnc_SchrittPrüfen chains the checks: completeness first, then each field through befund, then
 * the torque, and only then fills in the numbers. The statement functions share
 * fnc_HöchsterSchritt and fnc_SchrittVorhanden. Insert and delete renumber the neighbouring rows
 * inside one Transaktion, and commit only once every statement has run.
 */
#include "recipes/schritte.h"
#include "platform/numbers.h"
#include "texts/texttable.h"

namespace {


// Empty is reported before any reading, so an empty field never counts as no number. The range is
// 0..oben, and zero fails only when nullErlaubt is false. Example for speed: a reading of 0 gives
// Bereich in the new window and Gut in the change window, 120 gives Gut, and 120.5 gives Bereich.
Feldbefund befund(const QString& text, SchrittFenster f, double oben, bool nullErlaubt)
{
    if (text.isEmpty())
        return Feldbefund::Leer;
    const auto w = fnc_SchrittZahl(text, f);
    if (!w)
        return Feldbefund::KeineZahl;
    if (*w > oben || *w < 0 || (!nullErlaubt && *w == 0))
        return Feldbefund::Bereich;
    return Feldbefund::Gut;
}

// Shorthand for the table name used inside the statement strings.
QString tab(SchrittTabelle t) { return fnc_SchrittTabellenName(t); }

}  // namespace

QString fnc_SchrittTabellenName(SchrittTabelle t)
{
    // Every value other than Rezepte, which means Puffer, names the edit buffer.
    return t == SchrittTabelle::Rezepte ? QStringLiteral("Rezepte") : QStringLiteral("ÄndRez_temp");
}

// ---- Kinds ----------------------------------------------------------------------------------

int fnc_PrüfartAusText(const QString& text) { return fnc_MessartAusText(text); }

// Only the first character counts, and the match is case-sensitive, so "l" and an empty text both
// give 0.
int fnc_PrüfartAusAnfang(const QString& text)
{
    const QString a = text.left(1);
    if (a == QLatin1String("L") || a == QLatin1String("P"))
        return 1;
    if (a == QLatin1String("D") || a == QLatin1String("S"))
        return 2;
    return 0;
}

QString fnc_PrüfartTaste(const QString& taste, int sprache)
{
    if (sprache != 1 && sprache != 2)
        return QString();
    // Upper-casing lets "d" act as "D". The digits "1" and "2" work in both languages and match
    // the kind numbers of Schritt::prüfart. In English "D" is not a speed key and gives the empty
    // text.
    const QString t = taste.toUpper();
    const QString drehzahl = sprache == 1 ? QStringLiteral("D") : QStringLiteral("S");
    const QString leistung = sprache == 1 ? QStringLiteral("L") : QStringLiteral("P");
    if (t == drehzahl || t == QLatin1String("2"))
        return fnc_Messart_Drehzahl(sprache);
    if (t == leistung || t == QLatin1String("1"))
        return fnc_Messart_Leistung(sprache);
    return QStringLiteral("");
}

// ---- Field checks ---------------------------------------------------------------------------

std::optional<double> fnc_SchrittZahl(const QString& text, SchrittFenster f)
{
    // Points typed as thousands separators go only where the regional format
    // groups with a point; a decimal point of an English format stays.
    return fnc_RegionalLesen(f == SchrittFenster::NeuRezept ? fnc_OhneGruppenpunkte(text) : text);
}

Feldbefund fnc_DrehzahlBefund(const QString& text, SchrittFenster f)
{
    // Zero speed passes only in the change window; 120 is the upper bound in both windows.
    return befund(text, f, 120, f == SchrittFenster::ÄndRez);
}

// Power allows zero in both windows.
Feldbefund fnc_LeistungBefund(const QString& text, SchrittFenster f) { return befund(text, f, 600, true); }

// A null value shows as empty. A value that does not convert to a number, such as an old text left
// as it was, is shown unchanged. Any other value is written in the regional format.
QString fnc_SchrittZahlText(const QVariant& wert)
{
    if (wert.isNull())
        return QString();
    bool ok = false;
    const double w = wert.toDouble(&ok);
    if (!ok)
        return wert.toString();
    return fnc_RegionalText(w);
}

// This reads with Val after turning commas into points, not with the regional reading used for the
// ranges. Speed 0 returns 0, so the torque check passes. 60 / 2 / 3.14 stands in for 60 / 2π.
// Example: power 200 at speed 60 gives 200 / 6.28 ≈ 31.8; power 600 at speed 10 gives ≈ 573.
double fnc_Drehmoment(const QString& drehzahl, const QString& leistung)
{
    const double n = Val(fnc_CommaToDot(drehzahl));
    const double p = Val(fnc_CommaToDot(leistung));
    if (n == 0)
        return 0;
    return p / n * 60 / 2 / 3.14;
}

bool fnc_DrehmomentZulässig(const QString& drehzahl, const QString& leistung)
{
    // The limit is inclusive: exactly 60 is accepted.
    return fnc_Drehmoment(drehzahl, leistung) <= 60;
}

// The list is always German whatever the language. Its parts come in the order speed, power, kind.
// With all three missing it reads " die Drehzahl, Leistung und Prüfart"; with only power missing
// it reads " die Leistung".
bool fnc_SchrittVollständig(const SchrittEingabe& e, int sprache, QString* fehlend)
{
    bool vollständig = true;
    QString liste;
    if (e.drehzahl.isEmpty()) {
        vollständig = false;
        liste = QStringLiteral(" die Drehzahl");
    }
    if (e.leistung.isEmpty()) {
        vollständig = false;
        liste = liste.isEmpty() ? QStringLiteral(" die Leistung") : liste + QStringLiteral(", Leistung");
    }
    auto artFehlt = [&] {
        vollständig = false;
        liste = liste.isEmpty() ? QStringLiteral(" die Prüfart") : liste + QStringLiteral(" und Prüfart");
    };
    if (e.prüfart.isEmpty()) {
        artFehlt();
    } else if (sprache == 1 || sprache == 2) {
        // A kind text that is not one of the two texts of the language is listed as missing in
        // German. In English it makes the step incomplete without being listed, so fehlend can be
        // empty while false is returned. For other languages any non-empty kind text passes.
        if (e.prüfart != fnc_Messart_Drehzahl(sprache) && e.prüfart != fnc_Messart_Leistung(sprache)) {
            if (sprache == 1)
                artFehlt();
            else
                vollständig = false;
        }
    }
    if (fehlend)
        *fehlend = liste;
    return vollständig;
}

SchrittPrüfung fnc_SchrittPrüfen(const SchrittEingabe& e, SchrittFenster f, int sprache)
{
    SchrittPrüfung p;
    // Always sets p.fehlend, to an empty text when the step is complete. The first failing check
    // returns at once, so only one befund is reported.
    if (!fnc_SchrittVollständig(e, sprache, &p.fehlend)) {
        p.befund = SchrittBefund::Unvollständig;
        return p;
    }
    switch (fnc_DrehzahlBefund(e.drehzahl, f)) {
    case Feldbefund::KeineZahl: p.befund = SchrittBefund::DrehzahlKeineZahl; return p;
    case Feldbefund::Bereich: p.befund = SchrittBefund::DrehzahlBereich; return p;
    default: break;
    }
    switch (fnc_LeistungBefund(e.leistung, f)) {
    case Feldbefund::KeineZahl: p.befund = SchrittBefund::LeistungKeineZahl; return p;
    case Feldbefund::Bereich: p.befund = SchrittBefund::LeistungBereich; return p;
    default: break;
    }
    // Torque reads the texts the same way the range checks did: in the new window the group points
    // are removed first.
    const QString n = f == SchrittFenster::NeuRezept ? fnc_OhneGruppenpunkte(e.drehzahl) : e.drehzahl;
    const QString l = f == SchrittFenster::NeuRezept ? fnc_OhneGruppenpunkte(e.leistung) : e.leistung;
    if (!fnc_DrehmomentZulässig(n, l)) {
        p.befund = SchrittBefund::Drehmoment;
        return p;
    }
    // Both optionals hold values here: completeness has ruled out empty texts and both field
    // checks gave Gut.
    p.drehzahl = *fnc_SchrittZahl(e.drehzahl, f);
    p.leistung = *fnc_SchrittZahl(e.leistung, f);
    return p;
}

// ---- Statements -----------------------------------------------------------------------------

int fnc_HöchsterSchritt(Datenbank& db, SchrittTabelle t, int32_t rezeptID)
{
    // max() over no rows is NULL, which becomes 0 for a recipe without steps.
    const QVariant v = db.scalar(
        QStringLiteral("SELECT max(Prüfschritt) FROM \"%1\" WHERE RezeptID = ?1").arg(tab(t)), {rezeptID});
    return v.isNull() ? 0 : v.toInt();
}

bool fnc_SchrittVorhanden(Datenbank& db, SchrittTabelle t, int32_t rezeptID, int nr)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE RezeptID = ?1 AND Prüfschritt = ?2")
                         .arg(tab(t)),
                     {rezeptID, nr})
               .toInt() > 0;
}

namespace {
void anfügen(Datenbank& db, SchrittTabelle t, int32_t rezeptID, const Schritt& s)
{
    // Writes only five columns; the kind number is stored as its decimal text, and the other step
    // columns get their defaults.
    db.execute(QStringLiteral("INSERT INTO \"%1\" (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart)"
                              " VALUES (?1, ?2, ?3, ?4, ?5)").arg(tab(t)),
               {rezeptID, s.nr, s.drehzahl, s.leistung, QString::number(s.prüfart)});
}
void bereichPrüfen(int nr, int höchster)
{
    // Accepts 1..höchster+1. For a recipe with steps 1..3, numbers 1 to 4 pass and 5 throws.
    if (nr < 1 || nr > höchster + 1)
        throw AppError(fehler::kUngueltigerAufruf,
                       QStringLiteral("Step number %1 outside 1 to %2").arg(nr).arg(höchster + 1));
}
}  // namespace

bool fnc_SchrittSpeichern(Datenbank& db, SchrittTabelle t, int32_t rezeptID, const Schritt& s)
{
    // An existing number is updated in place and returns false. A number not yet present, with the
    // steps numbered without gaps, can only pass the range check as höchster+1.
    if (fnc_SchrittVorhanden(db, t, rezeptID, s.nr)) {
        db.execute(QStringLiteral("UPDATE \"%1\" SET Drehzahl = ?3, Leistung = ?4, Prüfart = ?5"
                                  " WHERE RezeptID = ?1 AND Prüfschritt = ?2").arg(tab(t)),
                   {rezeptID, s.nr, s.drehzahl, s.leistung, QString::number(s.prüfart)});
        return false;
    }
    bereichPrüfen(s.nr, fnc_HöchsterSchritt(db, t, rezeptID));
    anfügen(db, t, rezeptID, s);
    return true;
}

void fnc_SchrittEinfügen(Datenbank& db, SchrittTabelle t, int32_t rezeptID, const Schritt& s)
{
    Transaktion tr(db);
    const int höchster = fnc_HöchsterSchritt(db, t, rezeptID);
    bereichPrüfen(s.nr, höchster);
    // Shifting from the top keeps two rows from ever sharing a number. Inserting before 2 in steps
    // 1..3 moves 3→4 and then 2→3, and frees 2 for the new row. When s.nr is höchster+1 the loop
    // does not run and the step is appended.
    for (int i = höchster; i >= s.nr; --i)
        db.execute(QStringLiteral("UPDATE \"%1\" SET Prüfschritt = ?3 WHERE RezeptID = ?1 AND Prüfschritt = ?2")
                       .arg(tab(t)),
                   {rezeptID, i, i + 1});
    anfügen(db, t, rezeptID, s);
    tr.commit();
}

int fnc_SchrittLöschen(Datenbank& db, SchrittTabelle t, int32_t rezeptID, int k)
{
    Transaktion tr(db);
    // The highest number is read before the delete; it bounds the shift and is the return value.
    const int höchster = fnc_HöchsterSchritt(db, t, rezeptID);
    if (!fnc_SchrittVorhanden(db, t, rezeptID, k))
        throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Step %1 does not exist").arg(k));
    db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE RezeptID = ?1 AND Prüfschritt = ?2").arg(tab(t)),
               {rezeptID, k});
    // Shifting upward from k+1 always moves a row into the number just freed. Deleting 2 from
    // steps 1..4 moves 3→2, then 4→3.
    for (int i = k + 1; i <= höchster; ++i)
        db.execute(QStringLiteral("UPDATE \"%1\" SET Prüfschritt = ?3 WHERE RezeptID = ?1 AND Prüfschritt = ?2")
                       .arg(tab(t)),
                   {rezeptID, i, i - 1});
    tr.commit();
    // The caller gets the count before the delete; the recipe now has höchster − 1 steps.
    return höchster;
}
