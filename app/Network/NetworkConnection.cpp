#include "Network/NetworkConnection.h"

using namespace Qt::StringLiterals;

QString NetworkConnection::statusText(Status status)
{
    switch (status) {
    case Status::established: return u"established"_s;
    case Status::listening: return u"listening"_s;
    case Status::closing: return u"closing"_s;
    }
    return u"established"_s;
}

NetworkConnection::Status NetworkConnection::statusFromText(QStringView text)
{
    if (text == u"listening") return Status::listening;
    if (text == u"closing") return Status::closing;
    return Status::established;
}
