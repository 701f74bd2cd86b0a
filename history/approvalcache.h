#pragma once

#include "records/approval.h"

#include <QHash>
#include <QString>
#include <QStringList>

/// The engineers' decisions this laptop read from the fleet's server, kept
/// in a table of their own in the history's index of a records folder
/// (RecordIndex::kFileName), so that a record's state is still known while
/// the server cannot be reached. A record keeps the newest decision read,
/// with the time it was read (Approval::readAt). It is a cache: it goes
/// when the index is rebuilt.
class ApprovalCache
{
public:
    explicit ApprovalCache(const QString &recordsFolder);

    /// Keeps newest (by key), each replacing what was kept of its record.
    /// False when the index cannot be written.
    bool store(const QHash<QString, Approval> &newest);
    /// What is kept of sha256s (those that have a decision kept).
    QHash<QString, Approval> load(const QStringList &sha256s) const;

private:
    QString m_folder;
};
