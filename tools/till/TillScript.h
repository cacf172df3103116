#pragma once
// rozezo-till's driver: one till without a screen. It opens the sales desk on
// a data path as the main menu does, with the fast-sale desk beside it, and
// plays a script of cashier input through the desks the screens use, one
// command per line. Every message, question and answer, every closed receipt,
// every lock conflict and every retry goes to the log (one line each).
//
// The script (blank lines and lines starting with "#" are skipped):
//
//   8690001             any other line is a barcode: typed into the barcode field, then Enter
//   type TEXT           typed into the barcode field without Enter; the letter commands act
//                       on typing ("S" last line away, "Y" cancel, "T", "F", "G", "L")
//   *                   the quantity prefix key
//   Enter               Enter in the barcode field
//   F1 ... F11          a function key on the screen that has the keyboard (F2: to the
//                       fast-sale screen, F1: back to the main screen)
//   20 tl               a banknote key ("5 tl" ... "200 tl"): the money handed over, then F8
//   yes | no            the answer to the next question
//   input TEXT          the answer to the next input box ("input" alone: an empty answer;
//                       "input =total": the open receipt's total as the command starts)
//   mode satis|giris    the mode selector
//   pick                Enter in the pick list that F6, F3 or F10 opened (its current row)
//   receive BARCODE Q   goods receipt: the product found, "Adet gram &Gir" with Q
//   shrink BARCODE Q    goods receipt window's "Fire Gir" with Q
//   collect NO CASH CARD         customer NO's account: "&Tahsilat" in cash and by card
//   pay NO CASH CARD NOTE CHEQUE supplier NO: "&Ödeme Yap" in the four means
//   dayend              the cash book's "&Gun Sonu Yap", confirmed
//   count start NAME    "Stok Sayımı": opens the count NAME (over the group of that name, if
//                       one is), or joins it when it is open already
//   count BARCODE [Q]   scans into it: one piece, or Q (pieces; grams "750" or kg "1,5" of a
//                       weighed product); logged "counted" or "uncounted" with what it did
//   count finish [zero] "Sayımı Bitir", confirmed; with "zero" the products of the count's
//                       group never counted are set to 0
//   sleep MS            waits MS milliseconds
//
// Answers are queued for the command after them; a question nothing was
// queued for is answered No, an input box is cancelled (empty), and both are
// logged "unanswered". The back-office commands answer their own figures and
// their confirmation; a slip or report question after them takes the queue.
//
// Lock conflicts: the program plays a unit of work that met another till's
// row again by itself, for about three seconds, before it tells the cashier.
// A command after which such a lock was reported in Turkish ("… başka bir
// kasada …") is played again whole with the same answers, up to 30 times
// with a growing pause: a pick (Enter in the list) together with the line
// that opened its list (F6, F3, F10) and their answers, the list closed
// first; each time is logged "lock" and "retry" with the lines played again.
// After the last try the till logs "gave-up" and stops with exit status 3.
//
// The log, one line per event, fields separated by a tab, the second field
// always the time in milliseconds since 1970 (a line break inside a text is
// written as \r or \n):
//   open    TILL USER                 the sales desk opened on the data path
//   line    N COMMAND                 script line N starts
//   msg     TEXT                      a message shown
//   ask     TITLE TEXT ANSWER         a question or input box and what it got
//   unanswered TEXT
//   lock    N TEXT / retry N TRY LINES / gave-up N    LINES: the lines played
//                                     again, " | " between them ("F6 | pick")
//   closed  SCREEN NO TOTAL N COMMAND US  a receipt closed (main or fast) under NO by
//                                     line N, the command taking US microseconds
//   cancelled SCREEN NO TOTAL N COMMAND US
//   booked  N COMMAND                 a back-office command of line N that stored its rows
//   counted N TEXT / uncounted N TEXT a stocktake scan of line N and what the window shows of it
//   error   TEXT                      the database failed outside any command
//   done    LINES REPLAYS             the script ended, the desks closed; REPLAYS:
//                                     the units of work played again after a lock conflict

#include <QString>
#include <QStringList>

#include <cstdio>

namespace till {

struct Options {
    QString path;      // data path: a file or host/port:path
    QString user;      // the cashier: KULLANICIADI of SIFRE, written into rows
    QString tillName;  // GECICI.TERMINAL of this till; the user name when empty
    QString dbUser = QStringLiteral("SYSDBA");
    QString dbPassword;
    QString home;      // the program's home folder; a temporary one when empty
};

// Plays the script; returns the exit status (0 done, 2 the desk did not open,
// 3 a command gave up after lock conflicts). The log is written and flushed
// line by line, so a killed till leaves every line up to the kill.
int play(const Options& options, const QStringList& script, std::FILE* log);

} // namespace till
