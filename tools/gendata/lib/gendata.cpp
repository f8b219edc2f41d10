/*
 * Fills a database that already has the program's schema with generated rows, section by section:
 * tolerances, recipes and their steps, customers and their devices, protocols with measured values
 * split between archive and working tables, reference calibration data, and final inspections.
 * Bulk rows go through Anweisung, a prepared statement bound by chained calls and stepped once per
 * row, and all of it runs inside one Transaktion that is committed at the end. Later sections
 * point at rows of earlier ones, using IDs read from the database before inserting or taken from
 * sqlite3_last_insert_rowid, so the sections must run in this order. One mt19937 seeded from the
 * GenUmfang makes every random choice, in a fixed order.
 */
#include "gendata.h"
#include "shell/schema.h"
#include <QByteArray>
#include <random>
#include <sqlite3.h>

namespace {

// A prepared statement bound by position and stepped once per row.
class Anweisung {
public:
    // Prepares the statement on construction; a failed prepare throws AppError with SQLite's
    // message, and since the constructor then never completes, the destructor does not run for
    // that object.
    Anweisung(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            throw AppError(fehler::kDatenbankFehler, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Finalizes the statement when the Anweisung goes out of scope, so a statement built by the
    // make_unique helper below lives exactly as long as its unique_ptr.
    ~Anweisung() { sqlite3_finalize(m_st); }
    // Binders take the 1-based ?N position and return *this, so one row is written as a chain of
    // binds ending in los().
    Anweisung& i(int pos, long long v)
    {
        sqlite3_bind_int64(m_st, pos, v);
        return *this;
    }
    Anweisung& d(int pos, double v)
    {
        sqlite3_bind_double(m_st, pos, v);
        return *this;
    }
    Anweisung& t(int pos, const QByteArray& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as the concatenated
        // QByteArrays built in the calls may die right after the bind.
        sqlite3_bind_text(m_st, pos, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps once, then resets so the same statement serves the next row. sqlite3_reset keeps the
    // bindings, so a position not bound again keeps the previous row's value.
    void los()
    {
        const int rc = sqlite3_step(m_st);
        // The reset comes before the result check, so even a failed step leaves the statement
        // reusable; the error text is still read from the connection afterwards.
        sqlite3_reset(m_st);
        if (rc != SQLITE_DONE)
            throw AppError(fehler::kDatenbankFehler, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st))));
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

// Cities cycled by customer index (16 entries) and by final-inspection index.
const char* const kOrte[] = {"Köln", "Bonn", "Düsseldorf", "München", "Hamburg", "Berlin", "Würzburg", "Lübeck",
                             "Essen", "Dortmund", "Münster", "Göttingen", "Jena", "Ulm", "Passau", "Gießen"};
// Customer names as they come: umlauts and ß in several places, prefixes and
// suffixes, so that a sort by name has the work of a real list.
const char* const kNachnamen[] = {"Müller", "Schmidt", "Schäfer", "Weiß", "Groß", "Öztürk", "Becker", "Hoffmann",
                                  "Köhler", "Bäcker", "Ärztehaus", "Übelacker", "Zimmermann", "Krüger", "Lange",
                                  "Maier", "Straßburger", "Jäger", "Fuß", "Oehler"};
// Name patterns whose %1 is filled with a surname; the pattern changes every 20 customers.
const char* const kFormen[] = {"Praxis %1", "Dr. med. %1", "%1 GmbH", "Reha-Zentrum %1", "%1 & Partner",
                               "Sporthaus %1", "Kardiologie %1"};
// Device types: drawn at random for each device, and cycled by index for final inspections.
const char* const kTypen[] = {"Ergoselect 100", "Ergoline 900", "Cardio 300 M", "Lode Corival", "Sport 7000",
                              "Medbike 2", "Trainer S", "Ergo X"};

}  // namespace

// Appends one data set of the sizes in u to db. It throws AppError from any failing statement,
// which leaves before tr.commit().
GenErgebnis fnc_Testdaten(Datenbank& db, const GenUmfang& u)
{
    GenErgebnis e;
    // The one generator for the whole run. Every section draws from it in turn, so an extra or
    // missing draw early on changes all later random values for the same seed.
    std::mt19937 zufall(u.seed);
    // True with a chance of about p percent: p = 0 never, p >= 100 always.
    auto prozent = [&](int p) { return int(zufall() % 100) < p; };
    sqlite3* h = db.handle();
    Transaktion tr(db);

    Anweisung tol(h, "INSERT INTO Toleranzen (Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // Read before the loop: the new tolerances are taken to be numbered from here on, and recipes
    // and protocols refer to them as ersteTol plus an offset.
    const long long ersteTol = db.scalar(QStringLiteral("SELECT coalesce(max(ID), 0) + 1 FROM Toleranzen")).toLongLong();
    for (int k = 0; k < u.toleranzen; ++k) {
        // Values cycle by index. For example, k = 5 gives "Klasse 6", 3.5 percent, 3 W, 2, and the
        // stationary-trainer class because k is odd.
        tol.t(1, QByteArray("Klasse ") + QByteArray::number(k + 1))
            .d(2, 2.5 + k % 4)
            .d(3, 1 + k % 3)
            .d(4, 1 + k % 2)
            .t(5, k % 2 ? "Stationäre Trainingsgeräte" : "Medizinische Geräte")
            .t(6, "DIN EN ISO 20957")
            .los();
        ++e.toleranzen;
    }

    // Recipes: "Rezept 0001" has 40 steps, the others 5 to 40, speed and power steps.
    Anweisung rezept(h, "INSERT INTO Rezeptnamen (RezName, ToleranzID) VALUES (?1, ?2)");
    Anweisung schritt(h, "INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart)"
                         " VALUES (?1, ?2, ?3, ?4, ?5)");
    // Recipe names continue the count of existing recipes, so on an empty table the first is
    // "Rezept 0001" and a second run does not repeat names.
    const long long ersteRezeptNr = db.scalar(QStringLiteral("SELECT count(*) FROM Rezeptnamen")).toLongLong() + 1;
    for (int r = 0; r < u.rezepte; ++r) {
        rezept.t(1, "Rezept " + QByteArray::number(ersteRezeptNr + r).rightJustified(4, '0'))
            .i(2, ersteTol + r % std::max(1, u.toleranzen))
            .los();
        // The ID SQLite gave this recipe row, which every step of the recipe carries as RezeptID.
        const long long rid = sqlite3_last_insert_rowid(h);
        ++e.rezepte;
        // The first recipe always has 40 steps. The others get 5 + (0..35), that is 5 to 40, which
        // costs one draw per recipe.
        const int n = r == 0 ? 40 : 5 + int(zufall() % 36);
        for (int s = 1; s <= n; ++s) {
            const bool leistung = s % 3 == 0;
            // Speed runs from 30 to 119 1/min. Every third step is a power step: for s = 3 the
            // speed is 30 + 21 = 51, and the power is min(25 * 4, 51 * 6) = 100 W.
            const int drehzahl = 30 + (s * 7) % 90;
            const int watt = leistung ? std::min(25 * (s % 9 + 1), drehzahl * 6) : 0;   // torque <= 60 N m
            schritt.i(1, rid).i(2, s).d(3, drehzahl).d(4, watt)
                .t(5, leistung ? "1" : "2").los();
            ++e.rezeptSchritte;
        }
    }

    Anweisung kunde(h, "INSERT INTO Kunden (Name, Straße, PLZ, Ort) VALUES (?1, ?2, ?3, ?4)");
    Anweisung gerät(h, "INSERT INTO Ergometer (KundenID, Gerätetyp, Hersteller, Seriennr, IdentNr)"
                       " VALUES (?1, ?2, ?3, ?4, ?5)");
    // Each device with its owner, so that protocols can reference both.
    std::vector<std::pair<long long, long long>> geräte;   // (customer, device)
    for (int k = 0; k < u.kunden; ++k) {
        const QByteArray nr = QByteArray::number(k + 1).rightJustified(5, '0');
        // For example, k = 21 takes pattern 1, "Dr. med. %1", and surname 1, "Schmidt", so with nr
        // "00022" the customer is "Dr. med. Schmidt 00022".
        const QString name = QString::fromUtf8(kFormen[(k / 20) % (sizeof kFormen / sizeof *kFormen)])
                                 .arg(QString::fromUtf8(kNachnamen[k % (sizeof kNachnamen / sizeof *kNachnamen)]));
        kunde.t(1, name.toUtf8() + " " + nr)
            .t(2, "Hauptstraße " + QByteArray::number(k % 200 + 1))
            .t(3, QByteArray::number(10000 + (k * 37) % 89999))
            .t(4, kOrte[k % (sizeof kOrte / sizeof *kOrte)])
            .los();
        const long long kid = sqlite3_last_insert_rowid(h);
        ++e.kunden;
        for (int g = 0; g < u.geräteJeKunde; ++g) {
            // Each device costs one draw for its type. Its serial number is the padded customer
            // number followed by the device index, so serials are unique within one run.
            gerät.i(1, kid)
                .t(2, kTypen[zufall() % (sizeof kTypen / sizeof *kTypen)])
                .t(3, "Hersteller " + QByteArray::number(g % 4))
                .t(4, "SN" + nr + QByteArray::number(g))
                .t(5, "ID-" + QByteArray::number(g + 1))
                .los();
            geräte.emplace_back(kid, sqlite3_last_insert_rowid(h));
            ++e.geräte;
        }
    }
    // Protocols pick devices by p modulo the number of devices, which must not be zero. With no
    // devices the data so far is committed and the rest is skipped.
    if (geräte.empty())
        return tr.commit(), e;

    // Templates with %1 for the table name: the archive tables and their _temp working tables are
    // filled through the same column lists.
    const char* pSql = "INSERT INTO %1 (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID, Drehrichtung,"
                       " PrüfungsArt, NK_ID, Messverfahren, ErstellDatum) VALUES (?1, ?2, 'Prüfer', ?3, ?4, ?5, ?6, 1,"
                       " 'DIN EN ISO 20957', ?7)";
    const char* mSql = "INSERT INTO %1 (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix, IST_D_tamrix,"
                       " IST_P_tamrix, IST_n_ergom, MU_ohne, MU_mit, MU_Proz, MDat)"
                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'ja', 'ja', ?9, ?10)";
    const char* sSql = "INSERT INTO %1 VALUES (?1, 'N-1', 'K-7', 'DKD', '31.12.2030', 'KS-42', 'VDE 0751',"
                       " '0,05', '20', '0,1', '0,3', '2', '0,5', '0,01', '1', '0,02')";
    const char* bSql = "INSERT INTO %1 VALUES (?1, ?2, ?3, ?4, '1', 'N-2', 'K-8', 'DKD', '31.12.2030', 'KS-43')";
    auto mach = [&](const char* sql, const char* tabelle) {
        // The UTF-8 temporary lives until the end of the full expression, and the Anweisung
        // constructor prepares within it, so constData() is valid for the whole prepare.
        return std::make_unique<Anweisung>(h, QString::fromUtf8(sql).arg(QString::fromUtf8(tabelle)).toUtf8().constData());
    };
    // Each pair holds the archive statement and the working-table statement; the archive draw for
    // a protocol picks which one of the pair is used.
    auto pA = mach(pSql, "Protokoll"), pT = mach(pSql, "Protokoll_temp");
    auto mA = mach(mSql, "Messwerte"), mT = mach(mSql, "Messwerte_temp");
    auto sA = mach(sSql, "SecControl"), sT = mach(sSql, "SecControl_temp");
    auto bA = mach(bSql, "Blutdruck"), bT = mach(bSql, "Blutdruck_temp");

    // New protocol numbers start above the highest number in either table, so archive and working
    // protocols never share a number.
    const long long erstesProtokoll =
        std::max(db.scalar(QStringLiteral("SELECT coalesce(max(ProtokollID), 0) FROM Protokoll")).toLongLong(),
                 db.scalar(QStringLiteral("SELECT coalesce(max(ProtokollID), 0) FROM Protokoll_temp")).toLongLong()) + 1;
    for (int p = 0; p < u.protokolle; ++p) {
        const long long nr = erstesProtokoll + p;
        // Devices are used in turn, so with 100000 protocols and 10000 devices each device gets
        // 10.
        const auto& [kid, gid] = geräte[size_t(p) % geräte.size()];
        const bool archiv = prozent(u.prozentArchiviert);
        // Years spread 2014..2023 over the run, months 01..09 and days 10..18. For example, p = 5
        // of 100000 gives "2014-06-15".
        const QByteArray tag = "20" + QByteArray::number(14 + p * 10 / std::max(1, u.protokolle)) + "-0" +
                               QByteArray::number(1 + p % 9) + "-1" + QByteArray::number(p % 9);
        (archiv ? pA : pT)->i(1, nr).t(2, "Protokoll " + QByteArray::number(nr)).i(3, gid).i(4, kid)
            .i(5, 1 + p % 2).i(6, ersteTol + p % std::max(1, u.toleranzen)).t(7, tag).los();
        ++e.protokolle;
        for (int s = 1; s <= u.messwerteJeProtokoll; ++s) {
            // Nominal speeds 50, 60, ... for steps 1, 2, .... The measured columns are text with a
            // decimal comma, for example "50,1" and "100,5" for s = 1.
            const int soll = 40 + 10 * s;
            (archiv ? mA : mT)->i(1, nr).t(2, QByteArray::number(s)).t(3, QByteArray::number(soll)).t(4, "0")
                .t(5, QByteArray::number(soll) + ",1").t(6, "12,34").t(7, QByteArray::number(soll * 2) + ",5")
                .t(8, QByteArray::number(soll)).d(9, 0.5 + (s % 5) * 0.1).t(10, tag + " 10:00:00").los();
            ++e.messwerte;
        }
        // Draws come in a fixed order per protocol: archive, then safety, then blood pressure.
        if (prozent(u.prozentSicherheit)) {
            (archiv ? sA : sT)->i(1, nr).los();
            ++e.sicherheit;
        }
        if (prozent(u.prozentBlutdruck))
            for (int stufe = 0; stufe <= 300; stufe += 50) {
                (archiv ? bA : bT)->i(1, nr).i(2, stufe).t(3, QByteArray::number(stufe)).t(4, QByteArray::number(stufe)).los();
                ++e.blutdruck;
            }
    }
    // The working standard and the lever-arm calibrations of ten years.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Normalkalibrierdaten")).toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (SerienNr, Normal, kalibriertVon, kalibriertBis,"
                                  " KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L, HebelarmNr, GrenzwStreubreite,"
                                  " AnzahlStreu) VALUES ('TN-20417', 'Drehmoment-Normal', '2024-01-01', '2030-12-31',"
                                  " 'KS-42', 10000, 5000, 4995, 1.0, 1.002, 'HA-7', 0.05, 20)"));
    // The newest standard; every lever-arm calibration below points at it.
    const long long nk = db.scalar(QStringLiteral("SELECT max(NK_ID) FROM Normalkalibrierdaten")).toLongLong();
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung WHERE ID = 1")).toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts, Links,"
                                  " Streu_R, Streu_L, NK_ID) VALUES (1, 'Werk', '2014-01-01 08:00:00', 9.8108, 98.1,"
                                  " -98.1, 0, 0, ?1)"),
                   {nk});
    // IDs for these rows come from the table, after the reference row with ID 1.
    Anweisung kal(h, "INSERT INTO Hebelarmkalibrierung (Prüfer, Prdatum, Erdschwere, Rechts, Links, Streu_R, Streu_L,"
                     " NK_ID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    // Scatter around the lever-arm readings, standard deviation 0.01.
    std::normal_distribution<double> streu(0.0, 0.01);
    for (int k = 0; k < u.kalibrierungen; ++k) {
        // One date a month: for k = 13 the year is 2015 and 101 + 1 = "102" gives the month "02",
        // so the date is "2015-02-15 09:30:00".
        const QByteArray datum = QByteArray::number(2014 + k / 12) + "-" + QByteArray::number(101 + k % 12).right(2) +
                                 "-15 09:30:00";
        kal.t(1, QByteArray(kNachnamen[size_t(k) % std::size(kNachnamen)]))
            .t(2, datum)
            .d(3, 9.81)
            .d(4, 98.1 + streu(zufall))
            .d(5, -98.1 + streu(zufall))
            .d(6, 0.002 + std::abs(streu(zufall)) / 10)
            .d(7, 0.002 + std::abs(streu(zufall)) / 10)
            .i(8, nk)
            .los();
        ++e.kalibrierungen;
    }
    // The rig's uncertainty bands, as a calibration service enters them.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM MU_Leistung")).toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO MU_Leistung (Bis, MU) VALUES (50, 0.5), (400, 1), (800, 1.5)"));
    if (db.scalar(QStringLiteral("SELECT count(*) FROM MU_Drehzahl")).toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO MU_Drehzahl (Bis, MU) VALUES (130, 0.5)"));
    // Final inspections: recipes, one header per serial number, judged steps.
    {
        // Tolerance classes of final-inspection recipes, used in turn by recipe index.
        const char* const klassen[] = {"medizinische Geräte", "stationäre Trainingsgeräte", "ohne Toleranzen",
                                       "Toleranz 3%"};
        Anweisung kopf(h, "INSERT INTO EP_Rezeptnamen (RezName, Toleranz, LetzterAufruf) VALUES (?1, ?2, ?3)");
        Anweisung schritt(h, "INSERT INTO EP_Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode,"
                             " MessSchritte) VALUES (?1, ?2, ?3, ?4, '2', ?5, ?6)");
        const long long ersteEP = db.scalar(QStringLiteral("SELECT coalesce(max(RezeptID), 0) FROM EP_Rezeptnamen"))
                                      .toLongLong();
        for (int r = 0; r < u.epRezepte; ++r) {
            kopf.t(1, QByteArray("Endprüfung ") + QByteArray::number(ersteEP + r + 1))
                .t(2, klassen[r % 4])
                .i(3, r == 0 ? -1 : 0)
                .los();
            const long long id = sqlite3_last_insert_rowid(h);
            // 5 to 20 steps: r = 0 gives 5 and r = 15 gives 20.
            const int n = 5 + r % 16;
            for (int k = 1; k <= n; ++k) {
                const int watt = 25 * k;
                schritt.i(1, id).i(2, k).d(3, 60).d(4, watt)
                    .t(5, QByteArray("W") + QByteArray::number(1000 + watt).right(3) + "[13]")
                    .i(6, 5)
                    .los();
            }
            ++e.epRezepte;
        }
        Anweisung ep(h, "INSERT INTO EP (SerienNr, Prüfer, kalibriertBis, Prüfdatum, Messkopf, Kunde, Gerätetyp,"
                        " SchutzleiterR, IsolationsR, GeräteableitI, auf0, auf100, auf200, auf300)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '0,1', '12', '8', '0', '100', '201', '299')");
        Anweisung mw(h, "INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt, Soll_n, Soll_P, Ist_n_tamrix,"
                        " Ist_D_tamrix, Ist_P_tamrix, Ist_n_ergom, Toleranz) VALUES (?1, ?2, '60.0', ?3, ?4, ?5, ?6,"
                        " ?7, ?8)");
        // Header numbers continue the count of existing headers, which also gives unique serial
        // numbers "SN" + (1000000 + nr).
        const long long ersteNr = db.scalar(QStringLiteral("SELECT count(*) FROM EP")).toLongLong();
        std::normal_distribution<double> abw(0.0, 1.5);
        for (int p = 0; p < u.epProtokolle; ++p) {
            const long long nr = ersteNr + p + 1;
            // Years spread 2015..2024 across headers; the calibration end is given as March of the
            // year two later.
            const QByteArray jahr = QByteArray::number(2015 + p * 10 / std::max(1, u.epProtokolle));
            ep.t(1, QByteArray("SN") + QByteArray::number(1000000 + nr))
                .t(2, kNachnamen[size_t(p) % std::size(kNachnamen)])
                .t(3, "März " + QByteArray::number(jahr.toInt() + 2))
                .t(4, "15.03." + jahr)
                .t(5, QByteArray("MK") + QByteArray::number(nr % 997))
                .t(6, QByteArray(kOrte[size_t(p) % std::size(kOrte)]))
                .t(7, kTypen[size_t(p) % std::size(kTypen)])
                .los();
            const long long id = sqlite3_last_insert_rowid(h);
            for (int k = 1; k <= u.epSchritteJeProtokoll; ++k) {
                const double soll = 25.0 * k;
                // The measured power scatters around the nominal value with a standard deviation
                // of 1.5 W.
                const double ist = soll + abw(zufall);
                mw.i(1, id)
                    .t(2, QByteArray::number(k))
                    .t(3, QByteArray::number(soll, 'f', 1))
                    .t(4, QByteArray::number(60 + abw(zufall) / 3, 'f', 2))
                    .t(5, QByteArray::number(ist * 60 / 2 / 3.14159 / 60, 'f', 2))
                    .t(6, QByteArray::number(ist, 'f', 2))
                    .t(7, "60")
                    .t(8, std::abs(ist - soll) <= std::max(3.0, soll * 0.05) ? "OK" : "Außer Toleranz")
                    .los();
                ++e.epSchritte;
            }
            ++e.epProtokolle;
        }
    }
    // Nothing generated above is committed before this point.
    tr.commit();
    return e;
}

GenErgebnis fnc_TestdatenDatei(const QString& pfad, const GenUmfang& umfang)
{
    auto db = Datenbank::open(pfad, true);
    // The schema is applied before generating because every insert above names its tables and
    // columns directly.
    fnc_SchemaAnwenden(*db);
    return fnc_Testdaten(*db, umfang);
}
