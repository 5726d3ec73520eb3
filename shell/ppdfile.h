#pragma once

#include <QString>
#include <QStringList>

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
    // Keywords of the options of the PPD's top-level groups, in PPD order.
    QStringList topLevelKeywords() const;

private:
    QByteArray m_path;
    ppd_file_t *m_ppd = nullptr;
};
