#pragma once
// A damper of one level 0..255: each step moves the value a fixed fraction of the remaining
// distance towards the target, so a fader or a wave slot that jumps arrives softly.
// Plain value type (copied into the damper tables); all arithmetic in 32-bit floats.

class SmoothData {
public:
    void set_target_val(int v) { target = v; }
    // Jumps to v without moving: the output follows at the next step.
    void fix_all_damper_state_value(int v);
    void set_damper_decay(float d); // kept in 0.01..1.0
    void set_damper_dt(float t);    // kept in 0.001..0.1
    void set_damper_mode(int m);    // above 2 becomes 0

    float getdecay() const { return decay; }
    float getdt() const { return dt; }
    int getdampermode() const { return damper_mode; }
    bool calculating() const { return is_calculating; }
    float getvalue_dampered() const { return value; }
    int getdmxvalue_dampered() const { return output; }
    int gettarget() const { return target; }

    void damper(); // one step, once per engine tick
    // A step would leave every member as it is: arrived, and arrived at the step before too.
    bool at_rest() const;

private:
    int target = 0;
    bool is_calculating = false; // 0 after a step that had to clamp the value or arrived
    bool blocking_mode = false;  // never set; kept for the layout
    int damper_mode = 0;
    int output = 0;
    float decay = 0.6f;
    float velocity = 0.1f;
    float dt = 0.1f;
    float value = 0.0f;
    float normalised_target = 0.0f;
    float previous_normalised_target = 0.0f;
};
