/*
 * Runs the program's database start in a child process. At its chosen halt, the child writes 'g'
 * to the parent and waits for any reply byte. At its end it sends 'e', the result digit and the
 * prompts it showed. The parent reads these bytes one at a time. A byte that amHaltBinnen read but
 * that was not the halt is kept in m_zurück for the next read.
 */
#include "support/startkind.h"

#include "platform/waits.h"
#include "shell/dbconnection.h"

#include <memory>
#include <unistd.h>

int MeldungenMitHaken::msgBox(const QString& prompt, int style, const QString& title)
{
    if (haken)
        haken();
    return ScriptedMessages::msgBox(prompt, style, title);
}

int MeldungenMitHaken::hinweisZeigen(const QString& text, const QString& title)
{
    const int nummer = ScriptedMessages::hinweisZeigen(text, title);
    if (hinweisHaken)
        hinweisHaken();
    return nummer;
}

StartImKind::StartImKind(double zeitFaktor, Halt halt, const std::function<QString()>& nachDemÖffnen)
    : m_kind([zeitFaktor, halt, &nachDemÖffnen](int von, int an) {
          setzeZeitFaktor(zeitFaktor);
          // Reports the halt and goes on when the other end is closed.
          auto halten = [an, von] {
              char c = 'g';
              if (::write(an, &c, 1) != 1 || ::read(von, &c, 1) < 0)
                  ::_exit(3);
          };
          auto meldungen = std::make_shared<MeldungenMitHaken>();
          if (halt == AnDerNaht) {
              fnc_DatenbankStartGeprüftTest(halten);
          } else {
              fnc_DatenbankStartGeprüftTest({});
              meldungen->haken = [halten, m = meldungen.get()] {
                  // The hook runs before the scripted answer is taken, so it halts only while no
                  // prompt has been counted yet; later boxes pass straight through.
                  if (m->count() == 0)
                      halten();
              };
          }
          setMessageService(meldungen);
          const int r = fnc_OpenDatabase();
          // A result of 1 gives the bytes 'e' and '1', followed by each prompt text ending in a
          // line break.
          QByteArray bericht = QByteArray("e") + char('0' + r);
          for (const RecordedPrompt& a : meldungen->asked())
              bericht += a.prompt.toUtf8() + '\n';
          if (r == 0 && nachDemÖffnen)
              bericht += nachDemÖffnen().toUtf8() + '\n';
          fnc_CloseDatabase();
          if (::write(an, bericht.constData(), size_t(bericht.size())) != bericht.size())
              return 2;
          return 0;
      })
{
}

char StartImKind::lies(int ms)
{
    // A byte held back by amHaltBinnen is returned before the pipe is read again.
    if (char z = m_zurück) {
        m_zurück = 0;
        return z;
    }
    return m_kind.lies(ms);
}

bool StartImKind::amHaltBinnen(int ms)
{
    const char c = lies(ms);
    if (c != 'g')
        m_zurück = c;
    return c == 'g';
}

int StartImKind::ende(QString& meldungen, int ms)
{
    char c = lies(ms);
    // Halt reports not read yet are skipped, so ende works whether or not amHaltBinnen was called
    // first.
    while (c == 'g')
        c = lies(ms);
    if (c != 'e')
        return -1;
    const char r = lies(ms);
    meldungen = QString::fromUtf8(m_kind.liesRest());
    return r - '0';
}
