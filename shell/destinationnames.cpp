/*
 * Sends one CUPS-Get-Printers request for names only, plus device URIs when asked, and turns the
 * reply's printer groups into a Listing in the server's order. The reply state and refusal are
 * copied whatever CUPS answers; destinations are filled only from an answered reply that is not
 * "not found".
 */
#include "destinationnames.h"

#include <cups/cups.h>

#include <cstring>

QSet<QString> DestinationNames::Listing::names() const
{
    QSet<QString> names;
    // Names go into a set, so a name given twice counts once.
    for (const Destination &dest : destinations)
        names.insert(dest.name);
    return names;
}

DestinationNames::Listing DestinationNames::fetch(bool withUris)
{
    Listing listing;
    CupsConnection connection;
    const IppAnswer answer = connection.ask([withUris] {
        ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        // The same user as cupsGetDests names: a queue may be hidden from others.
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        static const char *const wanted[] = {"printer-name", "device-uri"};
        // With URIs both names in `wanted` are sent; without, the count of 1 sends only
        // "printer-name".
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", withUris ? 2 : 1,
                      nullptr, wanted);
        return request;
    });
    listing.reply = answer.reply();
    listing.refusal = answer.refusal();
    if (!answer.answered() || answer.notFound())
        return listing;
    // One group of attributes per destination, in the server's order.
    Destination dest;
    // Keeps the group gathered so far only if it had a name, then starts a fresh one.
    const auto take = [&] {
        if (!dest.name.isEmpty())
            listing.destinations.push_back(dest);
        dest = Destination();
    };
    for (ipp_attribute_t *attr = ippFirstAttribute(answer.ipp()); attr; attr = ippNextAttribute(answer.ipp())) {
        const char *name = ippGetName(attr);
        // A nameless attribute separates one destination's group from the next.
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
    // The last group has no separator after it, so it is taken here.
    take();
    return listing;
}
