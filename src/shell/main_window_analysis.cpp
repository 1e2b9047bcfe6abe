// The main window's way to the explanation of its replies and to the ovrin's statistics.
#include "engine/ovrin.h"
#include "shell/explain_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/statistics_window.h"

namespace ovrin {

void frmMain::AttachAnalysis(frmExplain* explain, frmStatistics* statistics) {
    mExplain = explain;
    mStatistics = statistics;
}

void frmMain::mnuTools_ExplainLastReply_Click() {
    if (mExplain != nullptr) {
        mExplain->Show(mLastExplanation);
    }
}

void frmMain::mnuView_Statistics_Click() {
    if (mStatistics != nullptr) {
        mStatistics->Show();
    }
}

std::string frmMain::ExplainedReply(clsOvrin& ovrin) {
    // Recording what was drawn draws nothing more: the reply is the one it would be anyway.
    std::string reply = ovrin.Reply(&mLastExplanation);
    if (mExplain != nullptr) {
        mExplain->ReplyMade(mLastExplanation);
    }
    return reply;
}

}  // namespace ovrin
