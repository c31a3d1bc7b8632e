#pragma once
// What the security page presents that the scan model also needs: the settings address of each privacy list.

#include "Security/PrivacyTCCLedger.h"

#include <QString>

namespace V5SecurityPresentation {
// The System Settings address of the service's privacy list. Pure.
QString privacyURL(TCCService service);
}  // namespace V5SecurityPresentation
