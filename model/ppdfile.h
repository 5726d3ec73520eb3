#pragma once

#include <QString>

struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

// An open PPD file, closed when this goes.
class PpdFile
{
public:
    explicit PpdFile(const QString &path);
    ~PpdFile();
    PpdFile(const PpdFile &) = delete;
    PpdFile &operator=(const PpdFile &) = delete;

    bool isOpen() const { return m_ppd != nullptr; }
    ppd_file_t *ppd() const { return m_ppd; }
    // Why the file could not be opened; empty when it is open.
    QString errorString() const { return m_error; }

private:
    ppd_file_t *m_ppd = nullptr;
    QString m_error;
};
