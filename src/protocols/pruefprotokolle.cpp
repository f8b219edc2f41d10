/*
 * Reads, writes and deletes the rows of the two typed-in checks, and decides the branches of the
 * chooser and of the check windows, as plain functions over a Datenbank. Reading goes through
 * zeilenLesen and nimm, which append (row, position, text) triples to a Zuweisungen. A Null or a
 * missing level raises an AppError, which the public readers catch and keep in its fehler field.
 * Writing converts number texts with fnc_ZahlZumSpeichern and binds parameters by position, with
 * ?1 the protocol number in every update and delete. Changes of several statements open a
 * Transaktion and reach commit only when every statement has returned.
 */
#include "protocols/pruefprotokolle.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <algorithm>

namespace {

// The two errors a reading can end with: a Null where no skip was asked for, and a blood-pressure
// protocol with fewer rows than kBlutdruckStufen has levels.
AppError nullFehler() { return AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null")); }
AppError keineZeile() { return AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz.")); }

// A protocol's rows of a check table, the blood-pressure rows by ascending level.
Recordset zeilenLesen(Datenbank& db, Prüfart art, bool archiv, int32_t protokollID)
{
    // The archive flag only changes the table. Ordering by Normalanzeige makes row k the k-th
    // level of kBlutdruckStufen, which blutdruckLesen relies on.
    const QString tabelle = fnc_PrüfartTabelle(art, archiv);
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ProtokollID = ?1").arg(tabelle);
    if (art == Prüfart::Blutdruck)
        sql += QStringLiteral(" ORDER BY Normalanzeige");
    return db.openSnapshot(sql, {protokollID});
}

bool hatZeilen(Datenbank& db, const QString& tabelle, const QString& spalte, int32_t protokollID)
{
    // EXISTS yields 0 or 1, so toBool answers whether any row of the table carries the number in
    // the given column.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1)").arg(tabelle, spalte),
                     {protokollID})
        .toBool();
}

Prüfart andereArt(Prüfart art) { return art == Prüfart::Blutdruck ? Prüfart::SecControl : Prüfart::Blutdruck; }

// Whether measured values or a check of the other kind hang on the protocol.
bool andereDaten(Datenbank& db, Prüfart art, int32_t protokollID)
{
    // Only the other kind's working table is checked, never its archive.
    return hatZeilen(db, QStringLiteral("Messwerte_temp"), QStringLiteral("Protokollid"), protokollID)
        || hatZeilen(db, fnc_PrüfartTabelle(andereArt(art)), QStringLiteral("ProtokollID"), protokollID);
}

void checkZeilenLöschen(Datenbank& db, Prüfart art, int32_t protokollID)
{
    db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID = ?1").arg(fnc_PrüfartTabelle(art)), {protokollID});
}

void protokollZeileLöschen(Datenbank& db, int32_t protokollID)
{
    db.execute(QStringLiteral("DELETE FROM Protokoll_temp WHERE ProtokollID = ?1"), {protokollID});
}

// Adds the value at `position` of the current row; a Null value is an error
// (raised) unless skipped. A measured value, limit or uncertainty (a number
// stored as text, `zahl`) goes into its box as this workstation writes it, so
// that a text stored under another locale ("1,250" from a German
// workstation) is stored again as the same number.
void nimm(Zuweisungen& z, const Recordset& rs, int zeile, int position, bool nullÜberspringen = false,
          bool zahl = false)
{
    const QVariant v = rs.field(position);
    if (v.isNull()) {
        if (nullÜberspringen)
            return;
        throw nullFehler();
    }
    // The text is taken as stored unless zahl asks for the regional form; zeile and position
    // travel with it so that fnc_WertSetzen can place the value.
    z.werte.push_back({zeile, position, zahl ? fnc_RegionalWertText(v.toString()) : v.toString()});
}

// The safety check's measured values, limits and uncertainties (positions 7
// to 15); the blood-pressure rows' readings and uncertainty (2 to 4).
bool sicherheitsZahl(int position) { return position >= 7 && position <= 15; }
bool blutdruckZahl(int position) { return position >= 2 && position <= 4; }

// The blood-pressure rows: first the standard block of the first row (when
// asked), then the given positions of each of the seven levels.
void blutdruckLesen(Zuweisungen& z, Recordset& rs, bool mitMesswerten)
{
    // An empty result adds nothing and leaves zeilenGefunden false; it is not an error.
    if (rs.RecordCount() == 0)
        return;
    z.zeilenGefunden = true;
    rs.MoveFirst();
    // With measured values, row 0 gives its readings and uncertainty, then the standard block;
    // rows 1 to 6 give only their readings and uncertainty.
    if (mitMesswerten) {
        for (int pos : {2, 3, 4})
            nimm(z, rs, 0, pos, false, blutdruckZahl(pos));
        for (int pos = 5; pos <= 9; ++pos)
            nimm(z, rs, 0, pos);
        // Starts at 1 because row 0 was read above. MoveNext comes before the EOF test, so with
        // five rows it throws at k = 5, after rows 0 to 4 were added.
        for (int k = 1; k < int(kBlutdruckStufen.size()); ++k) {
            rs.MoveNext();
            if (rs.EOF_())
                throw keineZeile();
            for (int pos : {2, 3, 4})
                nimm(z, rs, k, pos, false, blutdruckZahl(pos));
        }
        return;
    }
    // Prefill takes the standard block from row 0, then only each level's uncertainty (position
    // 4); the readings themselves are not copied.
    for (int pos = 5; pos <= 9; ++pos)
        nimm(z, rs, 0, pos);
    for (int k = 0; k < int(kBlutdruckStufen.size()); ++k) {
        // EOF is tested before reading, so row 0 is read without a move and the cursor advances
        // after each level.
        if (rs.EOF_())
            throw keineZeile();
        nimm(z, rs, k, 4, false, blutdruckZahl(4));
        rs.MoveNext();
    }
}

// fnc_SicherheitSpeichern names the column of each position 1 to 15 from this list; entry 0 is
// never used.
const QStringList kSicherheitsSpalten{
    QString(), QStringLiteral("NormalNr_STK"), QStringLiteral("KennNr_STK"), QStringLiteral("kalibriertVon_STK"),
    QStringLiteral("kalibriertBis_STK"), QStringLiteral("KalScheinNr_STK"), QStringLiteral("Messverfahren_STK"),
    QStringLiteral("SchutzleiterR"), QStringLiteral("IsolationsR"), QStringLiteral("GeräteableitI"),
    QStringLiteral("SchutzleiterR_GW"), QStringLiteral("IsolationsR_GW"), QStringLiteral("GeräteableitI_GW"),
    QStringLiteral("SchutzleiterR_MU"), QStringLiteral("IsolationsR_MU"), QStringLiteral("GeräteableitI_MU")};

}  // namespace

QString fnc_PrüfartTabelle(Prüfart art, bool archiv)
{
    // Example: SecControl with archiv false gives SecControl_temp, and Blutdruck with archiv true
    // gives Blutdruck.
    const QString name = art == Prüfart::Blutdruck ? QStringLiteral("Blutdruck") : QStringLiteral("SecControl");
    return archiv ? name : name + QStringLiteral("_temp");
}

std::optional<Prüfart> fnc_PrüfartAusModus(const QString& modus)
{
    // Only the exact texts "1" and "2" are accepted; " 1" or "01" give nullopt.
    if (modus == QLatin1String("1"))
        return Prüfart::Blutdruck;
    if (modus == QLatin1String("2"))
        return Prüfart::SecControl;
    return std::nullopt;
}

// ---- The chooser -----------------------------------------------------------------------------

QStringList fnc_ProtokolleUnterwegs(Datenbank& db, int32_t kundenID, int32_t gerätID)
{
    QStringList l;
    for (Cursor c = db.openForwardOnly(QStringLiteral("SELECT ProtokollID, ProtokollName FROM Protokoll_temp"
                                                      " WHERE KundenID = ?1 AND GerätID = ?2"),
                                       {kundenID, gerätID});
         !c.EOF_(); c.MoveNext())
        l << c.text(0) + QStringLiteral(" - ") + c.text(1);
    return l;
}

QString fnc_CaptionZusatz(int sprache, int32_t protokollID)
{
    if (sprache == 1)
        return QStringLiteral(" Protokoll ") + QString::number(protokollID);
    if (sprache == 2)
        return QStringLiteral(" Protocol ") + QString::number(protokollID);
    // Languages other than 1 and 2 get no addition.
    return QString();
}

AuswahlWeg fnc_AuswahlEntscheiden(bool neu, std::optional<int32_t> vorgeschlagen, bool unterwegs)
{
    // The proposed number matters only for a new protocol, and the under-way flag only for an
    // existing one.
    if (neu)
        return vorgeschlagen ? AuswahlWeg::Neu : AuswahlWeg::KeineNummer;
    return unterwegs ? AuswahlWeg::Vorhanden : AuswahlWeg::GibtEsNicht;
}

std::optional<PrefillQuelle> fnc_PrefillQuelle(int32_t vorgeschlagen, int32_t maxTemp, int32_t maxArchiv)
{
    // A proposal not above both maxima gets no prefill (7 with maxTemp 7). Proposal 12 with
    // maxTemp 9 and maxArchiv 11 gives archive protocol 11; with maxTemp 11 and maxArchiv 9 it
    // gives working protocol 11.
    if (vorgeschlagen <= maxTemp || vorgeschlagen <= maxArchiv)
        return std::nullopt;
    if (maxArchiv > maxTemp)
        return PrefillQuelle{true, maxArchiv};
    // Reached only with maxArchiv not above maxTemp, so maxTemp 0 means neither table has a
    // protocol number above 0.
    if (maxTemp == 0)
        return std::nullopt;
    return PrefillQuelle{false, maxTemp};
}

std::optional<PrefillQuelle> fnc_PrefillQuelle(Datenbank& db, Prüfart art, int32_t vorgeschlagen)
{
    const auto höchste = [&](bool archiv) {
        const QVariant v = db.scalar(QStringLiteral("SELECT Max(ProtokollID) FROM %1").arg(fnc_PrüfartTabelle(art, archiv)));
        // Max over an empty table is Null, read as 0, so an empty table never outranks the other.
        return v.isNull() ? 0 : int32_t(v.toLongLong());
    };
    const int32_t maxTemp = höchste(false);
    const int32_t maxArchiv = höchste(true);
    return fnc_PrefillQuelle(vorgeschlagen, maxTemp, maxArchiv);
}

Zuweisungen fnc_PrefillWerte(Datenbank& db, Prüfart art, int32_t vorgeschlagen)
{
    Zuweisungen z;
    try {
        // Any AppError from the queries or from nimm ends up in z.fehler, together with the values
        // added before it.
        const auto quelle = fnc_PrefillQuelle(db, art, vorgeschlagen);
        if (!quelle)
            return z;
        Recordset rs = zeilenLesen(db, art, quelle->archiv, quelle->protokollID);
        if (art == Prüfart::Blutdruck) {
            blutdruckLesen(z, rs, false);
            return z;
        }
        if (rs.RecordCount() == 0)
            return z;
        z.zeilenGefunden = true;
        rs.MoveFirst();
        // Positions 7 to 9, the measured values, are left out: a new protocol takes over only the
        // standard, the limits and the uncertainties.
        for (int pos : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15})
            nimm(z, rs, 0, pos, false, sicherheitsZahl(pos));
    } catch (const AppError& e) {
        z.fehler = e;
    }
    return z;
}

Zuweisungen fnc_VorhandenWerte(Datenbank& db, Prüfart art, int32_t protokollID)
{
    Zuweisungen z;
    try {
        // Reads the working table only, since a protocol under way lives there.
        Recordset rs = zeilenLesen(db, art, false, protokollID);
        if (art == Prüfart::Blutdruck) {
            blutdruckLesen(z, rs, true);
            return z;
        }
        if (rs.RecordCount() == 0)
            return z;
        z.zeilenGefunden = true;
        rs.MoveFirst();
        // Skipping Nulls lets a bare row, as fnc_NeuesPrüfprotokoll inserts it, load without
        // error, adding only the columns a save has written.
        for (int pos = 1; pos <= 15; ++pos)
            nimm(z, rs, 0, pos, true, sicherheitsZahl(pos));
    } catch (const AppError& e) {
        z.fehler = e;
    }
    return z;
}

void fnc_NeuesPrüfprotokoll(Datenbank& db, Prüfart art, int32_t protokollID, const QString& name,
                            const QString& prüfer, int32_t kundenID, int32_t gerätID)
{
    Transaktion t(db);
    // An empty Normalkalibrierdaten gives Null here, which is stored as 0.
    const QVariant nk = db.scalar(QStringLiteral("SELECT Max(NK_ID) FROM Normalkalibrierdaten"));
    // No blood-pressure rows are created here; fnc_BlutdruckSpeichern inserts them on the first
    // save.
    if (art == Prüfart::SecControl)
        db.execute(QStringLiteral("INSERT INTO SecControl_temp (ProtokollID) VALUES (?1)"), {protokollID});
    db.execute(QStringLiteral("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, Prüfername, GerätID,"
                              " KundenID, NK_ID) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
               {protokollID, name.isEmpty() ? QStringLiteral(" ") : name, prüfer, gerätID, kundenID,
                nk.isNull() ? 0LL : nk.toLongLong()});
    t.commit();
}

bool fnc_SicherheitszeileSicherstellen(Datenbank& db, int32_t protokollID)
{
    // Runs without a transaction: one check and at most one insert.
    if (hatZeilen(db, QStringLiteral("SecControl_temp"), QStringLiteral("ProtokollID"), protokollID))
        return true;
    db.execute(QStringLiteral("INSERT INTO SecControl_temp (ProtokollID) VALUES (?1)"), {protokollID});
    return false;
}

// ---- The check windows -----------------------------------------------------------------------

OkWeg fnc_OkEntscheiden(bool gefüllt, bool kennNr)
{
    // Reading and number present: save; reading only: warn; number only: ask; neither: delete.
    if (gefüllt)
        return kennNr ? OkWeg::Speichern : OkWeg::Warnung;
    return kennNr ? OkWeg::Fragen : OkWeg::Löschen;
}

OkWeg fnc_OkNachFrage(int antwort) { return antwort == mb::Yes ? OkWeg::Speichern : OkWeg::Löschen; }

QString fnc_EnterZiel_SecControl(const QString& control)
{
    // Only the array name before "(" counts, so every index leads to the same target: "txtOhm(3)"
    // and "txtOhm(1)" both give "txtMOhm(1)". A name without "(" is compared whole.
    const QString array = control.section(QLatin1Char('('), 0, 0);
    if (array == QLatin1String("txtOhm"))
        return QStringLiteral("txtMOhm(1)");
    if (array == QLatin1String("txtMOhm"))
        return QStringLiteral("txtµA(1)");
    if (array == QStringLiteral("txtµA"))
        return QStringLiteral("pbOK");
    return QString();
}

QString fnc_EnterZiel_Blutdruck(const QString& control)
{
    // Built once, on the first call. Rising boxes run from 0 up to 300, falling boxes from 300
    // down to 0, uncertainties up again, then the standard frame and pbOK.
    static const QStringList kette = [] {
        QStringList k;
        for (int s : kBlutdruckStufen)
            k << QStringLiteral("txt%1auf").arg(s);
        for (auto it = kBlutdruckStufen.rbegin(); it != kBlutdruckStufen.rend(); ++it)
            k << QStringLiteral("txt%1ab").arg(*it);
        for (int s : kBlutdruckStufen)
            k << QStringLiteral("txt%1MU").arg(s);
        k << QStringLiteral("txtNormalNr") << QStringLiteral("txtKennNr") << QStringLiteral("txtkalibriertVon")
          << QStringLiteral("dtpkalibriertBis") << QStringLiteral("txtKalScheinNr") << QStringLiteral("pbOK");
        return k;
    }();
    const qsizetype i = kette.indexOf(control);
    // An unknown name and the last element, pbOK, both give an empty target. Examples: "txt300auf"
    // gives "txt300ab", and "txt0ab" gives "txt0MU".
    if (i < 0 || i + 1 >= kette.size())
        return QString();
    return kette[i + 1];
}

bool fnc_PunkteStreichen(const QString& control, int sprache)
{
    // Level 0 and the MU boxes are never stripped. Example: "txt50ab" in language 1 gives true,
    // "txt0auf" gives false.
    if (sprache != 1)
        return false;
    for (int s : kBlutdruckStufen)
        if (s != 0 && (control == QStringLiteral("txt%1auf").arg(s) || control == QStringLiteral("txt%1ab").arg(s)))
            return true;
    return false;
}

void fnc_SicherheitSpeichern(Datenbank& db, int32_t protokollID, const SicherheitsWerte& werte)
{
    QStringList setze;
    Params p{protokollID};
    for (int pos = 1; pos <= 15; ++pos) {
        // ?1 is the protocol number, so position pos binds to ?(pos+1): position 1 sets
        // NormalNr_STK = ?2, and position 15 sets GeräteableitI_MU = ?16.
        setze << QStringLiteral("%1 = ?%2").arg(kSicherheitsSpalten[pos]).arg(pos + 1);
        // A null string would be stored as Null: an empty box is "". A
        // number keeps no group separator.
        const QString text = werte[pos].isNull() ? QString("") : werte[pos];
        p.push_back(sicherheitsZahl(pos) ? fnc_ZahlZumSpeichern(text) : text);
    }
    db.execute(QStringLiteral("UPDATE SecControl_temp SET %1 WHERE ProtokollID = ?1").arg(setze.join(QStringLiteral(", "))),
               p);
}

void fnc_SaveBlutdruckStufe(Datenbank& db, int32_t protokollID, const QString& auf, const QString& ab,
                            const QString& mu, int stufe, const std::array<QString, 5>& normal)
{
    // Maps a null QString to "", so every column this update writes is non-Null, as in the safety
    // row.
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    // The readings and the uncertainty keep no group separator.
    const auto zahl = [&](const QString& s) { return fnc_ZahlZumSpeichern(text(s)); };
    // ?1 and ?2 select the row by protocol and level. Without such a row the update changes
    // nothing, so the rows must exist first. The same standard block goes into every level's row.
    db.execute(QStringLiteral("UPDATE Blutdruck_temp SET auf = ?3, ab = ?4, MU = ?5, NormalNr_BD = ?6, KennNr_BD = ?7,"
                              " kalibriertVon_BD = ?8, kalibriertBis_BD = ?9, kalScheinNr_BD = ?10"
                              " WHERE ProtokollID = ?1 AND Normalanzeige = ?2"),
               {protokollID, stufe, zahl(auf), zahl(ab), zahl(mu), text(normal[0]), text(normal[1]), text(normal[2]),
                text(normal[3]), text(normal[4])});
}

void fnc_BlutdruckSpeichern(Datenbank& db, int32_t protokollID, const BlutdruckWerte& werte)
{
    Transaktion t(db);
    // The rows are inserted only when none exist, so a second save updates the seven rows instead
    // of adding seven more.
    if (!hatZeilen(db, QStringLiteral("Blutdruck_temp"), QStringLiteral("ProtokollID"), protokollID))
        for (int stufe : kBlutdruckStufen)
            db.execute(QStringLiteral("INSERT INTO Blutdruck_temp (ProtokollID, Normalanzeige) VALUES (?1, ?2)"),
                       {protokollID, stufe});
    // Row k of werte.stufen belongs to level kBlutdruckStufen[k], e.g. k = 2 to level 100.
    for (int k = 0; k < int(kBlutdruckStufen.size()); ++k)
        fnc_SaveBlutdruckStufe(db, protokollID, werte.stufen[k][0], werte.stufen[k][1], werte.stufen[k][2],
                               kBlutdruckStufen[k], werte.normal);
    t.commit();
}

void fnc_PrüfungLöschen(Datenbank& db, Prüfart art, int32_t protokollID)
{
    Transaktion t(db);
    // Whether the protocol row goes depends on measured values and on the other kind's rows,
    // neither of which the delete below touches.
    const bool behalten = andereDaten(db, art, protokollID);
    checkZeilenLöschen(db, art, protokollID);
    if (!behalten)
        protokollZeileLöschen(db, protokollID);
    t.commit();
}

bool fnc_SicherheitGespeichert(Datenbank& db, int32_t protokollID)
{
    // A save writes at least "", so NormalNr_STK is Null only in a bare row.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM SecControl_temp"
                                    " WHERE ProtokollID = ?1 AND NormalNr_STK IS NOT NULL)"),
                     {protokollID})
        .toBool();
}

void fnc_PrüfungVerlassen(Datenbank& db, Prüfart art, int32_t protokollID, bool vorhanden)
{
    Transaktion t(db);
    // An existing blood-pressure protocol loses nothing here; an existing safety protocol loses
    // only a bare row that no save has written.
    if (vorhanden) {
        if (art == Prüfart::SecControl && !fnc_SicherheitGespeichert(db, protokollID))
            checkZeilenLöschen(db, art, protokollID);
    } else {
        // A new protocol always loses this kind's rows. Its Protokoll_temp row stays when a check
        // of the other kind or measured values hang on it.
        checkZeilenLöschen(db, art, protokollID);
        if (!andereDaten(db, art, protokollID))
            protokollZeileLöschen(db, protokollID);
    }
    t.commit();
}
