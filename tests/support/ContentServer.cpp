/*
 * Answers HTTP requests with a folder's files, in signal-driven steps on one thread. Each new
 * socket is adopted, its bytes are gathered until the headers end, and the behaviour set for the
 * path decides whether a response goes out at once, later or not at all. State between events
 * lives in maps keyed by socket, whose entries go when the socket is destroyed, and in maps keyed
 * by path.
 */
#include "support/ContentServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

ContentServer::ContentServer(QString folder)
    : folder_(std::move(folder))
{
    connect(&server_, &QTcpServer::newConnection, this, &ContentServer::Accept);
}

ContentServer::~ContentServer()
{
    // Hanging connections are closed only now, as a silent server's would be.
    server_.close();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        // Cuts the slots that touch the maps first, since abort() and delete both emit signals.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool ContentServer::Start()
{
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString ContentServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void ContentServer::Accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Taken from server_, so that the destructor finds the socket among this object's direct
        // children.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The keys are raw addresses: a stale entry in answered_ would silence a later socket
        // allocated at the same address.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            received_.remove(socket);
            answered_.remove(socket);
        });
    }
}

void ContentServer::Read(QTcpSocket* socket)
{
    // One request per connection (every answer closes it), so reading up to
    // the end of the headers is enough.
    QByteArray& received = received_[socket];
    // Headers may arrive in pieces, so the bytes add up over several calls.
    received += socket->readAll();
    if (!received.contains("\r\n\r\n") || answered_.contains(socket))
        return;
    answered_.insert(socket);
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    // Behaviours and counts go by the decoded path: "GET /a%20b.jpg HTTP/1.1" gives "/a b.jpg". A
    // malformed request line gives an empty path.
    const QString path = requestLine.size() >= 2 ? QUrl::fromPercentEncoding(requestLine[1]) : QString();
    ++counts_[path];
    ++total_;
    Answer(socket, path);
}

void ContentServer::Answer(QTcpSocket* socket, const QString& path)
{
    const Behaviour behaviour = behaviours_.value(path, Behaviour::Serve);
    // A hanging socket stays open until the client gives up or the server goes.
    if (behaviour == Behaviour::Hang)
        return;
    if (behaviour == Behaviour::ServerError) {
        Reply(socket, 500, "Internal Server Error", "server error");
        return;
    }
    if (behaviour == Behaviour::Held) {
        // Several requests can wait under one path; the entry turns null if its client leaves
        // first.
        held_.insert(path, socket);
        return;
    }
    // A timer on the server's own object: the test's thread keeps running frames meanwhile.
    if (behaviour == Behaviour::Slow) {
        // The client may give up during the delay, and its socket is then deleted.
        const QPointer<QTcpSocket> waiting = socket;
        QTimer::singleShot(slowDelayMs_, this, [this, waiting, path] {
            if (waiting)
                Serve(waiting, path, Behaviour::Serve);
        });
        return;
    }
    Serve(socket, path, behaviour);
}

void ContentServer::Release(const QString& path)
{
    behaviours_[path] = Behaviour::Serve;
    for (const QPointer<QTcpSocket>& waiting : held_.values(path))
        if (waiting)
            Serve(waiting, path, Behaviour::Serve);
    held_.remove(path);
}

void ContentServer::Serve(QTcpSocket* socket, const QString& path, Behaviour behaviour)
{
    // QDir::filePath returns an absolute path unchanged, so the leading "/" has to go for folder_
    // to count.
    QFile file(QDir(folder_).filePath(path.mid(1)));
    const bool servable = behaviour != Behaviour::NotFound && !path.contains(QStringLiteral(".."))
        && QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
    if (!servable) {
        Reply(socket, 404, "Not Found", "not found");
        return;
    }
    const QByteArray body = file.readAll();
    if (behaviour == Behaviour::HalfBody) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
        // A body of 1001 bytes is announced as 1001 but only 500 are sent.
        socket->write(body.left(body.size() / 2));
        socket->disconnectFromHost(); // after the half has gone out
        return;
    }
    Reply(socket, 200, "OK", body);
}

void ContentServer::Reply(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body)
{
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending bytes are written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}
