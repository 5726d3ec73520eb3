// velPPDWrite_F QUEUE KEYWORD=CHOICE...
//
// Makes the given choices the defaults of a CUPS queue's installable options.
// It runs as root (through sudo or su), so it trusts nothing it is handed: the
// queue must exist and be one the Printer page lists, and every word must
// name an installable option of that queue's PPD and one of its choices, in
// a form lpadmin passes on unchanged. Nothing is written unless all of that
// holds. The change goes through lpadmin, started
// from an argument list, and is read back from CUPS before the tool reports
// success. Exit status 0 only then; anything else is non-zero with a message
// on standard error.
#include "ppdrequest.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef QB_LPADMIN
#define QB_LPADMIN "/usr/sbin/lpadmin"
#endif

namespace {

enum ExitCode { Success = 0, BadRequest = 2, NoQueue = 3, WriteFailed = 4, NotStored = 5 };

int fail(int code, const std::string &message)
{
    std::fprintf(stderr, "velPPDWrite_F: %s\n", message.c_str());
    return code;
}

// The queue's PPD as CUPS serves it now; closed and its copy deleted on scope exit.
class QueuePPD
{
public:
    explicit QueuePPD(const std::string &queue)
    {
        if (const char *path = cupsGetPPD(queue.c_str())) {
            m_path = path;
            m_ppd = ppdOpenFile(path);
        }
    }
    ~QueuePPD()
    {
        if (m_ppd)
            ppdClose(m_ppd);
        if (!m_path.empty())
            unlink(m_path.c_str());
    }
    QueuePPD(const QueuePPD &) = delete;
    QueuePPD &operator=(const QueuePPD &) = delete;
    ppd_file_t *ppd() const { return m_ppd; }

private:
    std::string m_path;
    ppd_file_t *m_ppd = nullptr;
};

bool queueExists(const std::string &queue)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

// lpadmin -p QUEUE -o K=V ..., without a shell and with a fixed environment.
bool runLpadmin(const std::string &queue, const std::vector<std::string> &words)
{
    std::vector<std::string> args{QB_LPADMIN, "-p", queue};
    for (const std::string &word : words) {
        args.push_back("-o");
        args.push_back(word);
    }
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char lang[] = "LC_ALL=C";
    char *envp[] = {path, lang, nullptr};

    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        execve(argv[0], argv.data(), envp);
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // What the caller's environment says (CUPS_SERVER, HOME, locale files...)
    // must not steer a root process; su keeps most of it.
    clearenv();
    setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    umask(022);

    if (argc < 3)
        return fail(BadRequest, "usage: velPPDWrite_F QUEUE KEYWORD=CHOICE...");
    const std::string queue = argv[1];
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (!isValidQueueName(queue))
        return fail(BadRequest, "not a queue name");
    if (!queueExists(queue))
        return fail(NoQueue, "no such queue: " + queue);
    {
        const QueuePPD before(queue);
        if (!before.ppd())
            return fail(NoQueue, "no PPD for queue " + queue);
        if (!isMakerPpd(before.ppd()))
            return fail(NoQueue, "not a queue of the maker's driver: " + queue);
        const std::string refused = checkWords(before.ppd(), words);
        if (!refused.empty())
            return fail(BadRequest, refused);
    }
    if (!runLpadmin(queue, words))
        return fail(WriteFailed, "lpadmin failed");
    const QueuePPD after(queue);
    const std::vector<std::string> missing = wordsNotDefault(after.ppd(), words);
    if (!missing.empty())
        return fail(NotStored, "not stored: " + missing.front());
    return Success;
}
