/*
 * Lists, for each record of the snapshot, the JSON key that goes with each field. Every describe
 * overload passes its pairs to a visitor, which decides what to do with them, and the codec lines
 * at the end name the types used on their own. A field added to a struct but not listed here stays
 * unknown to the visitor, though the defaulted == still compares it.
 */
#include "DevCockpitState.h"

#include "Json/JsonCodec.h"

namespace StrictJson {
template <Record<PortRecord> R, class V> void describe(R& r, V& v)
{
    v("port", r.port);
    v("processName", r.processName);
    v("pid", r.pid);
    v("proto", r.proto);
}

template <Record<DevServiceRecord> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("installed", r.installed);
    v("detail", r.detail);
    v("path", r.path);
}

template <Record<DockerContainerRecord> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("status", r.status);
    v("isRunning", r.isRunning);
}

template <Record<GitRepoRecord> R, class V> void describe(R& r, V& v)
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

// Ports and containers have no codec line below; they are met here as elements of the state's
// lists.
template <Record<DevCockpitState> R, class V> void describe(R& r, V& v)
{
    v("ports", r.ports);
    v("services", r.services);
    v("dockerContainers", r.dockerContainers);
    v("dockerInstalled", r.dockerInstalled);
    v("gitRepos", r.gitRepos);
    v("gitDeniedDirs", r.gitDeniedDirs);
    v("updatedAt", r.updatedAt);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(DevCockpitState)
ORVANEL_JSON_CODEC(GitRepoRecord)
ORVANEL_JSON_CODEC(DevServiceRecord)
