"""Zoom under real input: the zoom keys wherever the focus is, and Ctrl with the wheel over the
page; what the reader ends on is written as FontSize."""

import os
import re
import time
import unittest

from desktop import DesktopTest, SLOWNESS, wait_for


def stored_font_size(desk):
    with open(os.path.join(desk.home, ".config/orvane/orvane.ini"), encoding="utf-8") as f:
        m = re.search(r"^FontSize=(\d+)\s*$", f.read(), re.M | re.I)
    return int(m.group(1)) if m else None


class ZoomKeysAndWheel(DesktopTest):
    def changed_page(self, before):
        return wait_for("the page to be drawn anew",
                        lambda: self.desk.capture(crop=self.page_rect) != before)

    def test_keys_and_ctrl_wheel_change_the_type_and_it_is_kept(self):
        desk = self.desk
        desk.start_app()
        desk.measure_menu_bar()
        ox, oy = desk.client_origin()
        # The top of the page pane, where the first lines are (width, height, left, top).
        self.page_rect = (600, 200, ox + 5, oy + 5)
        desk.move_to(*desk.page_point())
        before = desk.capture(crop=self.page_rect)

        # In the find box, where the focus starts: 12 -> 14 -> 16 -> 18 -> 16.
        desk.key("ctrl+equal", "ctrl+equal", "ctrl+plus", "ctrl+minus")
        self.changed_page(before)
        # Over the page with Ctrl held: one notch up, two down (16 -> 18 -> 16 -> 14); without
        # Ctrl the wheel only scrolls.
        desk.x("xdotool", "keydown", "ctrl", check=True)
        try:
            for button in ("4", "5", "5"):
                desk.x("xdotool", "click", button, check=True)
                time.sleep(0.1 * SLOWNESS)
        finally:
            desk.x("xdotool", "keyup", "ctrl", check=True)
        desk.x("xdotool", "click", "5", check=True)
        desk.settle()
        self.assertEqual(desk.stop_app(), 0)
        self.assertEqual(stored_font_size(desk), 14)

        # Ctrl+0 from the page pane gives the reset size back, kept for the next start.
        desk.start_app()
        desk.measure_menu_bar()
        desk.click(*desk.page_point())
        desk.settle()
        desk.key("ctrl+0")
        desk.settle()
        self.assertEqual(desk.stop_app(), 0)
        self.assertEqual(stored_font_size(desk), 12)


if __name__ == "__main__":
    unittest.main()
