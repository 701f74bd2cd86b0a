#pragma once

// What a benchmark makes (a temporary folder of generated records, a
// private PostgreSQL cluster) goes however the run ends: when main returns,
// on exit(), on SIGINT, SIGTERM or SIGHUP, on an abort (qFatal). A signal
// handler may only fork, exec and wait, so the command that cleans up is
// written out beforehand and run the same way in every case.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

class BenchScratch
{
public:
    /// A new temporary folder named after name.
    explicit BenchScratch(const char *name)
        : m_dir(QDir::tempPath() + QStringLiteral("/%1_XXXXXX").arg(QLatin1String(name)))
    {
        if (!m_dir.isValid())
            qFatal("no temporary folder");
        m_dir.setAutoRemove(false); // the command below removes it
        m_folder = m_dir.path();
        writeCommand();
        std::atexit(cleanUp);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGABRT})
            std::signal(s, onSignal);
    }
    ~BenchScratch() { cleanUp(); }
    BenchScratch(const BenchScratch &) = delete;
    BenchScratch &operator=(const BenchScratch &) = delete;

    QString path() const { return m_folder; }

    /// The cluster tools/pgcluster.sh started with stateFile is stopped
    /// first, however the run ends.
    void stopClusterAtEnd(const QString &pgclusterScript, const QString &stateFile)
    {
        m_stopCluster = QStringLiteral("bash %1 stop %2 >/dev/null 2>&1; ")
                            .arg(quoted(pgclusterScript), quoted(stateFile));
        writeCommand();
    }

private:
    static QString quoted(const QString &path)
    {
        QString q = path;
        q.replace(QLatin1String("'"), QLatin1String("'\\''"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    }

    void writeCommand()
    {
        const QByteArray command
            = QFile::encodeName(m_stopCluster + QStringLiteral("rm -rf -- %1").arg(quoted(m_folder)));
        if (size_t(command.size()) >= sizeof(s_command))
            qFatal("temporary folder path too long");
        std::memcpy(s_command, command.constData(), size_t(command.size()) + 1);
    }

    // Runs the command once, with what a signal handler may call.
    static void cleanUp()
    {
        if (s_command[0] == 0)
            return;
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", s_command, static_cast<char *>(nullptr));
            ::_exit(127);
        }
        if (child > 0) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        }
        s_command[0] = 0;
    }

    static void onSignal(int signal)
    {
        cleanUp();
        ::_exit(128 + signal);
    }

    inline static char s_command[8192] = {};
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_stopCluster;
};
