#pragma once
// Where a lower floor reaches a higher one through a seam (core/command_hook.h, the confirmation
// requests' clear, the cue list's neighbours, the show events), app/ connects the two: the only
// code that knows both sides. Start-up calls it first; a test that drives a path through a seam
// calls it in its fixture.
void connect_seams();
