// The login client's reader of the service's HTTP answer: the bytes as they
// come off the connection, in reads of a size the first byte picks, then
// the end of the connection (the peer's TLS close or not, by that byte too).
#include "httpanswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const qint64 kHeaders = 32 * 1024;
const qint64 kBody = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    const bool confirmedClose = control & 1;
    const size_t read = 1 + (control >> 1);
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    size_t left = size - 1;
    HttpAnswer answer(kHeaders, kBody);
    while (left > 0) {
        const size_t piece = left < read ? left : read;
        answer.feed(bytes, qint64(piece));
        bytes += piece;
        left -= piece;
    }
    answer.closed(confirmedClose);

    // What the client relies on, whatever came in.
    if (answer.state() == HttpAnswer::State::Reading)
        std::abort(); // the end of the connection decides
    if (answer.body().size() > kBody)
        std::abort();
    if (answer.state() == HttpAnswer::State::Failed && !answer.body().isEmpty())
        std::abort();
    if (answer.state() == HttpAnswer::State::Complete && (answer.status() < 100 || answer.status() > 599))
        std::abort();
    return 0;
}
