-- The private test server has no sound card, camera or desktop session (and no
-- D-Bus): only the null sink and the streams of the programs under test.
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
default_access.properties["enable-flatpak-portal"] = false
