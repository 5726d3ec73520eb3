#include "destinationnames.h"

#include "cupsconnection.h"

#include <cups/cups.h>

QSet<QString> DestinationNames::fetch(bool *answered)
{
    QSet<QString> names;
    if (answered)
        *answered = false;
    CupsConnection connection;
    if (!connection.http())
        return names;
    const CupsConnection::Operation operation(connection);
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    // The same user as cupsGetDests names: a queue may be hidden from others.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t *response = cupsDoRequest(connection.http(), request, "/");
    if (!response)
        return names;
    if (answered)
        *answered = true;
    if (ippGetStatusCode(response) < IPP_STATUS_REDIRECTION_OTHER_SITE) {
        for (ipp_attribute_t *attr = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); attr;
             attr = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME)) {
            if (const char *name = ippGetString(attr, 0, nullptr))
                names.insert(QString::fromUtf8(name));
        }
    }
    ippDelete(response);
    return names;
}
