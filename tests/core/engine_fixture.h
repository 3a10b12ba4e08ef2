/*
 * Brings the engine's global tables to one known state before each test, so that a test only sets
 * what it is about. Tests derive from the fixture, add sources through play or by writing the
 * buffers, and then run the engine steps they need. Nothing is put back afterwards: the values of
 * the last test stay in the globals.
 */
#pragma once
// A console at rest for the engine tests: no fader plays, the cue list and the faders
// contribute nothing, straight patch, linear curves, grand master full, no signal channels.
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/patch.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"

class EngineAtRest : public ::testing::Test {
protected:
    void SetUp() override {
        // All switches go on first and switch 1 is then taken out, so the order of these two steps
        // matters.
        for (int i = 0; i < NB_CALCULATION_SWITCHES; i++) core_do_calculations[i] = 1;
        core_do_calculations[1] = 0; // the tests write bufferSequenciel themselves
        core_user_define_nb_faders = NB_FADERS;
        core_user_define_nb_docks = NB_DOCKS;
        std::memset(Fader, 0, sizeof Fader);
        std::memset(DockIsSelected, 0, sizeof DockIsSelected);
        // memset repeats the value in each byte, so this relies on DOCK_EMPTY filling an entry
        // correctly byte by byte.
        std::memset(DockTypeIs, DOCK_EMPTY, sizeof DockTypeIs);
        std::memset(FaderDockContains, 0, sizeof FaderDockContains);
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        std::memset(FaderCurves, 0, sizeof FaderCurves);
        std::memset(fader_mode_with_buffers, 0, sizeof fader_mode_with_buffers);
        std::memset(fader_fx_route, 0, sizeof fader_fx_route);
        std::memset(FaderLocked, 0, sizeof FaderLocked);
        std::memset(LockFader_is_FullLevel, 0, sizeof LockFader_is_FullLevel);
        std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
        std::memset(FaderIsFlashBefore, 0, sizeof FaderIsFlashBefore);
        std::memset(fader_damper_is_on, 0, sizeof fader_damper_is_on);
        std::memset(index_fader_is_manipulated, 0, sizeof index_fader_is_manipulated);
        std::memset(midi_send_out, 0, sizeof midi_send_out);
        std::memset(index_send_midi_out, 0, sizeof index_send_midi_out);
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        std::memset(bufferFaders, 0, sizeof bufferFaders);
        std::memset(MergerArray, 0, sizeof MergerArray);
        std::memset(DmxBlock, 0, sizeof DmxBlock);
        std::memset(Channels_excluded_from_grand_master, 0, sizeof Channels_excluded_from_grand_master);
        reset_freeze_tables();
        // Rest is not all zeros here: this gives Patch[d] = d, and the curve reset gives
        // curve_report[c][l] = 255 - l.
        reset_patch_circuits_tables();
        reset_patch_curves_tables();
        reset_check_grada_overide_dimmers();
        index_patch_overide = false;
        dimmer_check_level = 192;
        niveauGMaster = 255;
        go_channel_is = pause_channel_is = 0;
        index_go = index_pause = false;
        alpha_blinker = 0.0f;
    }

    // Fader f plays dock 0 holding `level` on channel ch, at fader level `fader_level`.
    static void play(int f, int ch, int level, int fader_level = 255) {
        DockTypeIs[f][0] = DOCK_CHANNELS;
        DockIsSelected[f][0] = 1;
        // Levels must be 0 to 255, as the cast turns 256 into 0. Further calls for the same fader
        // add channels to dock 0, while the last fader_level wins.
        FaderDockContains[f][0][ch] = static_cast<unsigned char>(level);
        Fader[f] = static_cast<unsigned char>(fader_level);
    }
};
