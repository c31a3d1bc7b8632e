/*
 * Turns a privacy service into a settings address by appending that service's anchor to a fixed
 * prefix.
 */
#include "Security/V5SecurityPresentation.h"

using namespace Qt::StringLiterals;

namespace V5SecurityPresentation {

QString privacyURL(TCCService service)
{
    QString anchor;
    // There is no default case, so a compiler that checks switches can point out a service added
    // without an anchor. A value matching no case leaves the anchor empty.
    switch (service) {
    case TCCService::camera: anchor = u"Privacy_Camera"_s; break;
    case TCCService::microphone: anchor = u"Privacy_Microphone"_s; break;
    case TCCService::screenCapture: anchor = u"Privacy_ScreenCapture"_s; break;
    case TCCService::fullDisk: anchor = u"Privacy_AllFiles"_s; break;
    case TCCService::accessibility: anchor = u"Privacy_Accessibility"_s; break;
    case TCCService::inputMonitoring: anchor = u"Privacy_ListenEvent"_s; break;
    case TCCService::contacts: anchor = u"Privacy_Contacts"_s; break;
    case TCCService::photos: anchor = u"Privacy_Photos"_s; break;
    case TCCService::calendars: anchor = u"Privacy_Calendars"_s; break;
    case TCCService::location: anchor = u"Privacy_LocationServices"_s; break;
    }
    // For camera the result ends in "?Privacy_Camera".
    return u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?"_s + anchor;
}

}  // namespace V5SecurityPresentation
