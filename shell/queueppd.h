#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class PpdFile;
struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

// A queue's PPD fetched from CUPS into a temporary copy and opened; the copy is
// closed and deleted when the object goes.
class QueuePpd
{
public:
    explicit QueuePpd(const QString &queueName);
    ~QueuePpd();
    QueuePpd(const QueuePpd &) = delete;
    QueuePpd &operator=(const QueuePpd &) = delete;

    // Null when CUPS gave no PPD or it did not open.
    ppd_file_t *ppd() const;
    // Keywords of the options of the PPD's top-level groups, in PPD order.
    QStringList topLevelKeywords() const;

private:
    QByteArray m_path;
    std::unique_ptr<PpdFile> m_file;
};
