#pragma once
// Port settings: the tables Interface (port 1, the rig) and SecondInterface
// (port 2, the ergometer), one row each of PortNr and the settings text
// ("4800,N,8,1"); storing, loading and applying them, and the presence test of
// each port.
#include <QString>
#include <QStringList>
#include <optional>

// ---- Settings text ------------------------------------------------------------------
QStringList fnc_BaudListe();        // 75 .. 115200
QStringList fnc_DatenbitsListe();   // 4 .. 8
QStringList fnc_ParitätListe();     // Gerade, Ungerade, Keine, Markierung, Leerzeichen
QStringList fnc_StoppbitsListe();   // 1, "1,5", 2
// "Keine" -> "N" ...; any other word (English ones too) -> "".
QString fnc_ParitätBuchstabe(const QString& wort);
// "N" -> "Keine" ...; any other text -> "" (the box stays as it was).
QString fnc_ParitätWort(const QString& buchstabe);
// baud + "," + letter + "," + data bits + "," + stop bits ("1,5" written "1.5").
QString fnc_SettingsText(const QString& baud, const QString& datenbits, const QString& paritätWort,
                         const QString& stoppbits);
// The fields of a stored text as the dialogs fill them: a field is set only
// when the text reaches it; the last field always lands in stoppbits.
struct SettingsFelder {
    std::optional<QString> baud, paritätWort, datenbits, stoppbits;
};
SettingsFelder fnc_SettingsZerlegen(const QString& text);
// Whether this machine's serial driver can apply the text. When not, `grund`
// holds why (the setting the driver refuses, or the text in quotes when it is
// no setting at all), for the message to the inspector.
bool fnc_SettingsAnwendbar(const QString& text, QString* grund = nullptr);

// ---- Tables ---------------------------------------------------------------------------
struct InterfaceZeile {
    int portNr = 0;
    QString parameter;
};
// The first row of "Interface" or "SecondInterface" (AppError 3021 when none).
InterfaceZeile fnc_InterfaceLesen(const QString& tabelle);

enum class Speichern { Gespeichert, NichtAnwendbar, MotorLäuft };
// Stores port number and settings of port 1 and sets MSComm1's number.
// Refused, with a message and nothing stored or changed, when the driver
// cannot apply the settings, or when the motor runs and the number would
// change. Database errors are raised (AppError) for the dialog's trap.
Speichern fnc_SaveInterface(const QString& portNr, const QString& baud, const QString& datenbits,
                            const QString& paritätWort, const QString& stoppbits);
// The same for port 2; also applies the settings to MSComm2.
Speichern fnc_SaveSecondInterface(const QString& portNr, const QString& baud, const QString& datenbits,
                                  const QString& paritätWort, const QString& stoppbits);
// Applies the row of Interface to MSComm1 (the main window's load).
void fnc_ApplyInterface();
// Applies the row of SecondInterface to MSComm2 ("Fehler mSI 6 - " on error).
void fnc_ApplySecondInterface();

// ---- Presence tests ---------------------------------------------------------------------
// Opens the port when closed, closes it: gInterfaceVorhanden /
// gSecondInterfaceVorhanden -1. An absent port (8002): 0, no message. Other
// errors: "Fehler mI 2 - " / "Fehler mSI 2 - ", flag unchanged. The port is
// closed afterwards in every case.
void fnc_TestInterface();
void fnc_TestSecondInterface();
