#include "destinationnames.h"

#include "cupsconnection.h"

#include <cups/cups.h>

#include <cstring>

namespace {

std::vector<DestinationNames::Destination> request(bool withUris, bool *answered)
{
    std::vector<DestinationNames::Destination> found;
    if (answered)
        *answered = false;
    CupsConnection connection;
    if (!connection.http())
        return found;
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    // The same user as cupsGetDests names: a queue may be hidden from others.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char *const wanted[] = {"printer-name", "device-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", withUris ? 2 : 1, nullptr,
                  wanted);
    ipp_t *response;
    {
        const CupsConnection::Operation operation(connection);
        response = cupsDoRequest(connection.http(), request, "/");
    }
    if (!response)
        return found;
    // An answer cut at the deadline may lack destinations: it is no answer.
    if (connection.timedOut()) {
        ippDelete(response);
        return found;
    }
    if (answered)
        *answered = true;
    if (ippGetStatusCode(response) >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        ippDelete(response);
        return found;
    }
    // One group of attributes per destination, in the server's order.
    DestinationNames::Destination dest;
    const auto take = [&] {
        if (!dest.name.isEmpty())
            found.push_back(dest);
        dest = DestinationNames::Destination();
    };
    for (ipp_attribute_t *attr = ippFirstAttribute(response); attr; attr = ippNextAttribute(response)) {
        const char *name = ippGetName(attr);
        if (!name) {
            take();
            continue;
        }
        if (ippGetGroupTag(attr) != IPP_TAG_PRINTER)
            continue;
        const char *value = ippGetString(attr, 0, nullptr);
        if (!value)
            continue;
        if (!strcmp(name, "printer-name"))
            dest.name = QString::fromUtf8(value);
        else if (!strcmp(name, "device-uri"))
            dest.deviceUri = QString::fromUtf8(value);
    }
    take();
    ippDelete(response);
    return found;
}

} // namespace

QSet<QString> DestinationNames::fetch(bool *answered)
{
    QSet<QString> names;
    for (const Destination &dest : request(false, answered))
        names.insert(dest.name);
    return names;
}

std::vector<DestinationNames::Destination> DestinationNames::fetchWithUris(bool *answered)
{
    return request(true, answered);
}
