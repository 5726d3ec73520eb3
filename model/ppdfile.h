#pragma once

#include <QString>

#include <sys/types.h>

struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;
struct _cups_file_s;
typedef struct _cups_file_s cups_file_t;

// An open PPD file, closed when this goes.
class PpdFile
{
public:
    explicit PpdFile(const QString &path);
    // Reads `file` from where it stands; `name` names it in errorString().
    // The file stays open.
    PpdFile(cups_file_t *file, const QString &name);
    // Opens `dir`/`name` only when nobody but `owner` can have put it there:
    // `dir` is a real folder of `owner` that group and others may not write
    // to, `name` one file name, and the file a regular file of `owner`
    // reached without a link. Anything else stays closed, and a FIFO or
    // device at the name never blocks.
    PpdFile(const QString &dir, const QString &name, uid_t owner);
    ~PpdFile();
    PpdFile(const PpdFile &) = delete;
    PpdFile &operator=(const PpdFile &) = delete;

    bool isOpen() const { return m_ppd != nullptr; }
    ppd_file_t *ppd() const { return m_ppd; }
    // Why the file could not be opened; empty when it is open.
    QString errorString() const { return m_error; }

private:
    void noteError(const QString &name);

    ppd_file_t *m_ppd = nullptr;
    QString m_error;
};
