#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small static HTTP server on 127.0.0.1 (a free port chosen by the system)
// serving the files of one folder, for tests of downloads over real sockets.
// It runs on the thread that made it, so it answers while the test processes
// events. Every request is counted by its path; chosen paths can misbehave.
class ContentServer : public QObject {
public:
    enum class Behaviour {
        Serve, // the file, or 404 when there is none
        NotFound, // 404 "Not Found" whether or not the file exists
        Hang, // accept and read the request, then never answer
        HalfBody, // announce the whole file, send half of it, then close
        Slow, // serve, but only once the slow delay has passed after the request arrived
        ServerError, // 500 "Internal Server Error" whether or not the file exists
        Held, // serve, but only once the test releases the path
    };

    explicit ContentServer(QString folder);
    ~ContentServer() override;

    // Listens; false when no port could be had.
    bool Start();
    // "http://127.0.0.1:{port}", without a trailing "/".
    QString BaseUrl() const;
    quint16 Port() const { return server_.serverPort(); }

    // `path` is as requested, with its leading "/" ("/Categories/a.jpg").
    void SetBehaviour(const QString& path, Behaviour behaviour) { behaviours_[path] = behaviour; }
    // How long a Slow path keeps each request waiting, in real milliseconds.
    void SetSlowDelay(int milliseconds) { slowDelayMs_ = milliseconds; }
    // Serves every request of a Held path that is waiting, and later ones at once.
    void Release(const QString& path);
    int Count(const QString& path) const { return counts_.value(path); }
    int TotalCount() const { return total_; }
    // Every path asked for at least once, as requested.
    QStringList Paths() const { return counts_.keys(); }

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const QString& path);
    void Serve(QTcpSocket* socket, const QString& path, Behaviour behaviour);
    static void Reply(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body);

    QString folder_;
    QTcpServer server_;
    QHash<QString, Behaviour> behaviours_;
    QHash<QString, int> counts_;
    int total_ = 0;
    int slowDelayMs_ = 300;
    QHash<QTcpSocket*, QByteArray> received_;
    QSet<QTcpSocket*> answered_;
    QMultiHash<QString, QPointer<QTcpSocket>> held_;
};
