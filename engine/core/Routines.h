#pragma once

namespace Engine {

// The loop's side of routines: resuming due waits once a frame and unwinding stopped ones.
class Routines {
public:
    // Resumes waits registered in an earlier frame whose condition holds, and unwinds cancelled ones.
    static void ResumeDue();
    // Unwinds the waits whose scope was stopped (before their owners' memory goes).
    static void ResumeCancelled();
    // Unwinds every waiting routine (shutdown and tests).
    static void CancelAll();
    static int WaitingCount();
};

}  // namespace Engine
