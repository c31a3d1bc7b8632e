/*
 * Maps the cockpit's cache entry to JSON by naming the key of each field. The Record constraint
 * selects the describe() overload for each struct, and the top-level one reaches the row types
 * through its vectors.
 */
#include "DevCockpit/DevCockpitCacheData.h"

#include "Json/JsonCodec.h"

namespace StrictJson {
// The keys are the stored format: renaming one makes existing entries unreadable. A field added to
// the struct must be listed here too, or it never reaches the visitor and is not stored.
template <Record<DevCockpitCacheData::Port> R, class V> void describe(R& r, V& v)
{
    v("port", r.port);
    v("processName", r.processName);
    v("pid", r.pid);
    v("proto", r.proto);
    v("serviceName", r.serviceName);
    v("serviceDescription", r.serviceDescription);
    v("serviceKind", r.serviceKind);
    v("processHumanName", r.processHumanName);
    v("processDescription", r.processDescription);
    v("isAppleSystem", r.isAppleSystem);
}

template <Record<DevCockpitCacheData::Service> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("status", r.status);
    v("detail", r.detail);
    v("path", r.path);
    v("description", r.description);
}

template <Record<DevCockpitCacheData::Docker> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("status", r.status);
    v("isRunning", r.isRunning);
}

template <Record<DevCockpitCacheData::Git> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("path", r.path);
    v("branch", r.branch);
    v("status", r.status);
    v("lastCommitDate", r.lastCommitDate);
    v("language", r.language);
    v("framework", r.framework);
    v("summary", r.summary);
}

template <Record<DevCockpitCacheData> R, class V> void describe(R& r, V& v)
{
    v("ports", r.ports);
    v("services", r.services);
    v("dockerContainers", r.dockerContainers);
    v("dockerInstalled", r.dockerInstalled);
    // Each repository in this vector is described by the Git overload above.
    v("gitRepos", r.gitRepos);
    v("gitDeniedDirs", r.gitDeniedDirs);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(DevCockpitCacheData)
