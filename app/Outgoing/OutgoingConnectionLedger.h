#pragma once
// Where every outgoing connection of the model runtime is entered; the application's ledger (V5SortiesDeclarees)
// implements it.

#include <string>

class OutgoingConnectionLedger {
public:
    virtual ~OutgoingConnectionLedger() = default;
    // motive: why the connection was made ("moteur" for the model); host: the name contacted; success: it worked.
    virtual void declare(const std::string& motive, const std::string& host, bool success) = 0;
};
