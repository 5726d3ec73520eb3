#pragma once

#include <QString>

struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

// A queue's PPD fetched from CUPS into a temporary copy and opened; the copy is
// closed and deleted when the object goes.
class PpdFile
{
public:
    explicit PpdFile(const QString &queueName);
    ~PpdFile();
    PpdFile(const PpdFile &) = delete;
    PpdFile &operator=(const PpdFile &) = delete;

    // Null when CUPS gave no PPD or it did not open.
    ppd_file_t *ppd() const { return m_ppd; }

private:
    QByteArray m_path;
    ppd_file_t *m_ppd = nullptr;
};
