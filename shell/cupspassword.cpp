#include "cupspassword.h"

#include "cupsconnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cups/cups.h>

namespace {

const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

} // namespace

void CupsPassword::answerNone()
{
    cupsSetPasswordCB2(noPassword, nullptr);
}

QString CupsPassword::demandedText()
{
    return QCoreApplication::translate("CupsConnection",
                                       "CUPS asks for a user name and password that this application does not send.");
}

bool CupsPassword::demanded(const QDeadlineTimer &deadline)
{
    if (deadline.hasExpired())
        return false;
    answerNone();
    // Its own limit: the question is ours, whatever it meets says nothing
    // about the action beyond its answer.
    const CupsWaitLimit::Join apart{CupsWaitLimit::Shared()};
    CupsConnection connection(CupsConnection::Silence::EndsRequest);
    if (!connection.http())
        return false;
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    http_status_t status;
    {
        const CupsConnection::Operation operation(connection, deadline);
        ippDelete(cupsDoRequest(connection.http(), request, "/"));
        status = httpGetStatus(connection.http());
    }
    if (connection.timedOut())
        return false;
    // libcups turns a 401 it found no password for into its own status.
    return status == HTTP_STATUS_UNAUTHORIZED || status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED
           || cupsLastError() == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED
           || cupsLastError() == IPP_STATUS_ERROR_NOT_AUTHENTICATED;
}
