// The entry functions of the worker threads: the handshake, then the worker's listener until the
// thread is killed.
#pragma once

#include <deque>

#include "domain/buildsim/engine/build_simulator_worker.h"
#include "domain/buildsim/workers/main_sub_message.h"
#include "domain/buildsim/workers/worker_thread.h"

// The build worker: runs normal searches, replying once per time slice and at the end.
void workerSearchBuilds(MainSubMessage start, WorkerControl& control);
// An extra worker: runs the checks of the extra-skill search.
void workerSearchExtraSkills(MainSubMessage start, WorkerControl& control);

// Sends the reply an outcome asks for. After a results sync it lets queued requests take effect
// (a pause), resumes the search and replies again, until the job's final reply. Queued requests
// other than pause and resume are moved to `deferred`, to be handled after the job.
void workerSendMessage(BuildSimulatorWorker& worker, WorkerControl& control, const MainSubMessage& request,
                       BuildWorkerState outcome, std::deque<MainSubMessage>& deferred);
