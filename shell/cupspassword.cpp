/*
 * Asks CUPS once, on a connection of its own and apart from the current action's limit, for a
 * single printer name, with the thread's password callback answering none. A refusal in exactly
 * demandedText's words means CUPS wants a password.
 */
#include "cupspassword.h"

#include "cupsconnection.h"
#include "cupsexchange.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cups/cups.h>

void CupsPassword::answerNone()
{
    CupsExchange::refusePasswords();
}

QString CupsPassword::demandedText()
{
    return QCoreApplication::translate("CupsConnection",
                                       "CUPS asks for a user name and password that this application does not send.");
}

bool CupsPassword::demanded(const QDeadlineTimer &deadline)
{
    // An expired deadline asks nothing and answers false.
    if (deadline.hasExpired())
        return false;
    // Installed before this thread's first request.
    answerNone();
    // Its own limit: the question is ours, whatever it meets says nothing
    // about the action beyond its answer.
    const CupsWaitLimit::Join apart{CupsWaitLimit::Shared()};
    CupsConnection connection(CupsConnection::Silence::EndsRequest);
    const IppAnswer answer = connection.ask(
        [] {
            ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                         "printer-name");
            // One name is enough; the answer stays small.
            ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
            return request;
        },
        "/", deadline);
    // Silence, a failure of ours, or any other refusal answers false.
    return answer.reply() == CupsReply::Refused && answer.refusal() == demandedText();
}
