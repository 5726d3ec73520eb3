// A PPD as libcups reads it from a queue, into the option model; then every
// option's choices are selected in turn, which walks the constraints read.
#include "fuzzsupport.h"
#include "modeldump.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A memory file: no disk writes at the fuzzer's rate.
    static const int fd = memfd_create("fuzz.ppd", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    const PpdFile file(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!file.isOpen())
        return 0;
    OptionModel model;
    OptionModel::loadFromPPD(file.ppd(), &model);
    modelDump(model);
    for (const zOption *option : model.options()) {
        const QList<zChoice *> choices = option->choices();
        for (int i = 0; i < choices.size() && i < 8; ++i)
            model.selectChoice(option->keyword(), choices.at(i)->keyword());
    }
    model.unlinkAll();
    return 0;
}
