// What holds the character still: a tutorial message waiting for its OK, a respawn's fade.
// Each holder holds on its own, so one letting go never frees the character while another
// still holds it; the character moves only while none does.
#pragma once

namespace Source::Scripts {

enum class MovementHolder { Tutorial, Respawn };

class MovementHolds {
public:
    void Hold(MovementHolder who) { held_ |= Bit(who); }
    void Free(MovementHolder who) { held_ &= ~Bit(who); }
    bool Holds(MovementHolder who) const { return (held_ & Bit(who)) != 0; }
    bool Any() const { return held_ != 0; }

private:
    static unsigned Bit(MovementHolder who) { return 1u << static_cast<unsigned>(who); }

    unsigned held_ = 0;
};

}  // namespace Source::Scripts
