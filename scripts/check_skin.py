#!/usr/bin/python3
"""Checks a built skin: every colour, font and size key the widgets look up is defined in both
themes; every image of the description exists with its states and is larger than its cuts; the
text colours keep a WCAG contrast of 4.5:1 against their backgrounds; the states of multi-state
images differ; images drawn whole as one face have one state. Image facts come from ImageMagick's
identify and convert.

    check_skin.py <bin folder> <skin.json>
"""
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

THEMES = ("metro_black", "metro")

# The keys the widgets look up, by kind.
COLOR_KEYS = """
    clr_bg_border_fall clr_bg_border_rise clr_bg_fall clr_bg_rise clr_bk
    clr_broker_norva_highlight clr_btn_d_default clr_btn_default clr_btn_focus_dash_critical
    clr_btn_focus_dash_lite clr_btn_focus_dash_normal clr_btn_focus_dash_warning
    clr_btn_m_normal_0 clr_btn_m_normal_1 clr_btn_m_normal_2 clr_btn_m_normal_3
    clr_btn_s_nonormal_0 clr_btn_s_nonormal_1 clr_btn_s_nonormal_2 clr_btn_s_nonormal_3
    clr_btn_s_normal_0 clr_btn_s_normal_1 clr_btn_s_normal_2 clr_btn_s_normal_3
    clr_checkbox_login clr_checkbox_text clr_default clr_default_black clr_default_gray
    clr_default_light_gray clr_default_white clr_dialog_apply_btn_color
    clr_dialog_cancel_btn_color clr_dialog_ok_btn_color clr_dock_tab_active clr_dock_tab_border
    clr_dock_tab_gra_3 clr_dock_tab_gra_4 clr_dock_tab_gra_active_1 clr_dock_tab_gra_active_2
    clr_dock_tab_gra_unactive_1 clr_dock_tab_gra_unactive_2 clr_dock_tab_header_text_a
    clr_dock_tab_header_text_aa clr_dock_tab_header_text_ai clr_dock_tab_header_text_i
    clr_dock_tab_header_text_ia clr_dock_tab_header_text_ii clr_dock_window_title_text clr_fall
    clr_item_bg_buy clr_item_bg_sell clr_lineedit_border clr_lineedit_border_focus
    clr_lineedit_btn_text_disable clr_lineedit_btn_text_hover clr_lineedit_btn_text_normal
    clr_lineedit_btn_text_pressed clr_lineedit_hint_text clr_lineedit_text clr_listen_info_number
    clr_mesage_tip_text clr_money_transfer_slider_indicator clr_noChange clr_ratio_buy
    clr_ratio_sell clr_return_login clr_rise clr_sidebar_btnText_normal
    clr_sidebar_btnText_press clr_simple_text_disable clr_soft_keyboard_1st
    clr_soft_keyboard_2nd clr_soft_keyboard_shifted clr_tab_active_under_line clr_tab_header
    clr_tab_header_noninteractive clr_tab_inactive_under_line clr_tabbar_hover clr_tabbar_press
    clr_table_background clr_table_background2 clr_table_background_selected
    clr_table_background_selected_no_focus clr_table_header_active clr_table_header_default
    clr_table_header_inactive clr_table_hover_background clr_table_item_fall_bg
    clr_table_item_hover clr_table_item_normal clr_table_item_ordder_bg clr_table_item_press
    clr_table_item_press_buy clr_table_item_press_sell clr_table_item_raise_bg
    clr_table_motion_bg1 clr_table_motion_fall_bg1 clr_table_motion_rise_bg1
    clr_table_number_background clr_table_sort_noactive_split_line clr_table_sort_split_line
    clr_table_split_line clr_table_split_line_gray clr_table_stat_background
    clr_table_stat_border clr_table_stat_title_background clr_table_text_default clr_text
    clr_text_disable_color clr_text_hover_color clr_text_info_login clr_text_press_color
    clr_text_title_login clr_trade_split_bg clr_trade_split_line clr_updown_fall
    clr_updown_noChange clr_updown_rise
    clr_updown_txt_noChange clr_widget_border_line norva_order_param_cell_border_color
""".split()
FONT_KEYS = """
    fnt_10 fnt_11 fnt_12 fnt_14 fnt_16 fnt_16_bold fnt_18 fnt_21_bold fnt_36 fnt_btn_default
    fnt_default fnt_default_large fnt_default_normal fnt_dock_window_title_text
    fnt_global_msg_content fnt_global_msg_content_title fnt_global_msg_title
    fnt_money_transfer_slider_indicator fnt_msg_tip_content fnt_soft_keyboard_big
    fnt_soft_keyboard_normal fnt_soft_keyboard_small fnt_spin_text_dec fnt_spin_text_inc
    fnt_tab_header fnt_table_number_default fnt_table_stat_text_default fnt_table_text_default
""".split()
SIZE_KEYS = """
    siz_dock_tab_height_header siz_dock_tab_text_left_space siz_dock_tab_text_right_space
    siz_global_msg_dlg_bottom_height siz_global_msg_dlg_content_height
    siz_global_msg_dlg_content_margin_left siz_global_msg_dlg_content_margin_right
    siz_global_msg_dlg_content_margin_y_space siz_global_msg_dlg_title_height
    siz_global_msg_dlg_width siz_hpf_table_cell_margin_b siz_hpf_table_cell_margin_t
    siz_hpf_table_cell_margin_x siz_hpf_table_cell_margin_y
    siz_key_board_assistant_code_line_height siz_key_board_assistant_dlg_width
    siz_key_board_assistant_title_height siz_lineedit_left_margin
    siz_medium_normal_button_height siz_medium_normal_button_width
    siz_message_box_button_h_space siz_message_box_h_space siz_message_box_icon_h_space
    siz_message_box_v_space siz_msg_tip_content_margin_bottom siz_msg_tip_content_margin_left
    siz_msg_tip_content_margin_right siz_msg_tip_content_margin_top
    siz_msg_tip_content_margin_y_space siz_oder_param_first_offset siz_oder_param_fix_height
    siz_oder_param_header_space siz_oder_param_tab_header_x_space
    siz_oder_param_tab_header_y_space siz_oder_param_width siz_operation_cell_height
    siz_operation_cell_width siz_operation_editor_height siz_option_table_item_height
    siz_qrcode_left_space siz_qrcode_top_space siz_query_his_data_time_item_height
    siz_query_his_data_time_item_width siz_scroll_bar_width siz_self_info_max_height
    siz_self_info_max_width siz_self_info_min_height siz_self_info_min_width siz_self_info_space
    siz_self_info_space0 siz_self_info_space1 siz_self_info_space2 siz_self_info_tool_bar_height
    siz_side_bar_btn_height siz_side_bar_btn_text_margin siz_side_bar_btn_width
    siz_side_bar_width siz_soft_calendar_height siz_soft_calendar_toolbar_height
    siz_soft_calendar_width siz_soft_digitpad_horizontal_space siz_soft_digitpad_key_height
    siz_soft_digitpad_key_width siz_soft_digitpad_vertical_space
    siz_soft_keyboard_horizontal_space siz_soft_keyboard_key_back_width
    siz_soft_keyboard_key_caps_width siz_soft_keyboard_key_default_width
    siz_soft_keyboard_key_height siz_soft_keyboard_key_shift_width
    siz_soft_keyboard_vertical_space siz_status_bar_height siz_tab_header_x_space
    siz_tab_header_y_space siz_tab_widget_space_bottom siz_tab_widget_space_left
    siz_tab_widget_space_right siz_tab_widget_space_top siz_table_column_setting_height
    siz_table_column_setting_item_left_margin siz_table_column_setting_item_right_margin
    siz_table_column_setting_width siz_table_column_x_min_margin siz_table_scrollbar_margin
    siz_top_bar_height siz_trade_tab_header_space siz_tv_height siz_tv_width
    size_broker_table_item_height size_option_quote_tab_header_b_space
    size_option_quote_tab_header_t_space size_option_quote_tab_header_x_space
    size_option_quote_tab_header_y_space size_quote_tab_header_b_space
    size_quote_tab_header_t_space size_quote_tab_header_x_space size_quote_tab_header_y_space
    size_quote_tab_icon_b_space size_quote_tab_icon_t_space size_quote_tab_icon_x_space
    size_quote_tab_icon_y_space size_standard_table_header_height
    size_standard_table_item_height size_standard_table_stat_text_margin
    size_sub_trade_tab_header_b_space size_sub_trade_tab_header_t_space
    size_sub_trade_tab_header_x_space size_sub_trade_tab_header_y_space
    size_sub_trade_tab_icon_b_space size_sub_trade_tab_icon_t_space
    size_sub_trade_tab_icon_x_space size_sub_trade_tab_icon_y_space size_trade_account_bar_width
    size_trade_combox_height size_trade_tab_header_b_space size_trade_tab_header_t_space
    size_trade_tab_header_x_space size_trade_tab_header_y_space size_trade_tab_icon_b_space
    size_trade_tab_icon_t_space size_trade_tab_icon_x_space size_trade_tab_icon_y_space
    tc_siz_setting_inner_bottom_btn_height tc_siz_setting_inner_bottom_btn_width
""".split()


def entries(path, tag):
    root = ET.parse(path).getroot()
    return {e.get("name"): (e.text or "", e.attrib) for e in root if e.tag == tag}


def parse_color(text):
    parts = [p.strip() for p in text.split(",")]
    if len(parts) not in (3, 4) or not all(p.isdigit() and int(p) <= 255 for p in parts):
        return None
    values = [int(p) for p in parts]
    return values + [255] * (4 - len(values))


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


# Images a widget draws whole as one face (a line edit's icon button): a strip of several states
# would be squeezed into it.
ONE_FACE_IMAGES = ("img_text_filter_edit_btn_search",)


def check_theme(bin_dir, theme, description, errors):
    folder = os.path.join(bin_dir, "resource", "theme", theme)
    colors = entries(os.path.join(folder, "color.xml"), "color")
    parsed = {}
    for key in COLOR_KEYS:
        value = parse_color(colors[key][0]) if key in colors else None
        if value is None:
            errors.append(f"{theme}: colour {key} missing or malformed")
        parsed[key] = value
    for text_key, back_key in description["contrast"]:
        if parsed.get(text_key) and parsed.get(back_key):
            ratio = contrast(parsed[text_key], parsed[back_key])
            if ratio < 4.5:
                errors.append(f"{theme}: {text_key} on {back_key} has contrast {ratio:.2f}")
    for name, entry in description["images"].items():
        path = os.path.join(folder, name + ".png")
        if not os.path.exists(path):
            errors.append(f"{theme}: image {name} missing")
            continue
        states = entry.get("states", 1)
        if name in ONE_FACE_IMAGES and states != 1:
            errors.append(f"{theme}: {name} is drawn as one face but has {states} states")
        width, height = entry["size"]
        got = run("identify", "-format", "%w %h", path).split()
        if [int(v) for v in got] != [width * states, height]:
            errors.append(f"{theme}: {name} is {got}, expected {width * states}x{height}")
        cuts = entry.get("cuts", [])
        if cuts and not (width > max(cuts[0], cuts[1]) and height > max(cuts[2], cuts[3])):
            errors.append(f"{theme}: {name} state {width}x{height} not larger than its cuts {cuts}")
        if states > 1:
            signatures = run("convert", path, "-crop", f"{width}x{height}", "+repage", "-format", "%#\n", "info:").split()
            if len(signatures) != states or len(set(signatures)) != states:
                errors.append(f"{theme}: the {states} states of {name} are not all different")


def main():
    bin_dir, description_path = sys.argv[1], sys.argv[2]
    with open(description_path, encoding="utf-8") as source:
        description = json.load(source)
    errors = []
    fonts_folder = os.path.join(bin_dir, "resource", "font", "default")
    fonts = entries(os.path.join(fonts_folder, "font.xml"), "font")
    sizes = entries(os.path.join(fonts_folder, "size.xml"), "size")
    for key in FONT_KEYS:
        attrib = fonts.get(key, ("", {}))[1]
        if not attrib.get("family") or not attrib.get("size", "").isdigit():
            errors.append(f"font {key} missing or incomplete")
    for key in SIZE_KEYS:
        if not sizes.get(key, ("", {}))[0].strip().isdigit():
            errors.append(f"size {key} missing or not a number")
    for theme in THEMES:
        check_theme(bin_dir, theme, description, errors)
        sheet = os.path.join(bin_dir, "qss", description["themes"][theme]["style_sheet"])
        if not os.path.isfile(sheet) or os.path.getsize(sheet) == 0:
            errors.append(f"{theme}: style sheet {sheet} missing or empty")
    for error in errors:
        print(error)
    print(f"{len(COLOR_KEYS)} colours, {len(FONT_KEYS)} fonts, {len(SIZE_KEYS)} sizes, "
          f"{len(description['images'])} images per theme: {'FAILED' if errors else 'ok'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
