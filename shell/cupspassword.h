#pragma once

#include <QString>

class QDeadlineTimer;

// CUPS's policy may ask for a user name and password; this application sends
// none, and neither it nor a program it starts ever asks for one on a
// terminal. A request so refused is a refusal, told in these words.
namespace CupsPassword {

// libcups keeps its password callback per thread: each thread that talks to
// CUPS installs ours, which answers none, before its first request.
void answerNone();

// What the user is told, after "refused the request:", when CUPS asks for a
// password.
QString demandedText();

// Whether CUPS asks for a password to list its printers, asked once on a
// connection of our own within `deadline`. A program of ours that failed does
// not say why in words we can tell apart (lpstat then reports "Scheduler is
// not running"); this question does.
bool demanded(const QDeadlineTimer &deadline);

} // namespace CupsPassword
