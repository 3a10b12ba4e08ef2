#pragma once
// Keys for the dispatcher without a screen: sequences written as text ("1 2 BACKSPACE 5",
// "shift+F12", "numlock+X") go through the key buffer and one commandes_clavier call each,
// on a console reset to a plain state (classical grid, percent display, step 1, nothing open).
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace uitest {

// Scancode of a key name of the KEY_* list ("A", "0", "0_PAD", "ENTER", ...); -1 when unknown.
int scancode_of(const std::string& name);

// Feeds each blank-separated key of `keys` as typed (character of a US layout, modifiers
// "shift+", "ctrl+", "alt+", "numlock+" held at key-down) and runs the dispatcher once per key.
void press(const std::string& keys);
// The dispatcher once per key waiting in the buffer (injected keys included).
void dispatch_waiting_keys();

// What was typed, without the blank padding.
std::string typed();

class Keyboard : public Frame {
 protected:
  void SetUp() override;
  void TearDown() override;
};

} // namespace uitest
