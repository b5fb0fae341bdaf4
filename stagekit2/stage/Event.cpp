/*
 * Builds input records through four constructors that differ in the fields they take; the key is
 * copied, so the caller's variable need not outlive the event.
 */
#include "stagekit2/stage/Event.h"

Event::Event(int type, int x, int y, int button, int joyData)
    : Debug(u"EVENT JOY", 0), m_type(type), m_x(x), m_y(y), m_button(button), m_joyData(joyData) {}

Event::Event(int type, int x, int y, int button)
    : Debug(u"EVENT 1", 0), m_type(type), m_x(x), m_y(y), m_button(button) {}

Event::Event(int type, SDLKey& key) : Debug(u"EVENT 2", 0), m_type(type), m_key(key) {}

Event::Event(int type) : Debug(u"EVENT 3", 0), m_type(type) {}
