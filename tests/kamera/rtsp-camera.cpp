// kamera-rtsp-camera: three RTSP cameras for the camera viewer's tests, on
// 127.0.0.1, made with GStreamer's RTSP server. Each plays the "smpte" test
// pattern (320 × 240, 10 pictures a second) as H.264 at /canli: the first to
// anyone, the second only to the user "kasa" with the password "1234" by
// Basic authentication, the third the same by Digest (as most cameras ask).
// It prints their three ports on one line, then serves until its standard
// input closes.

#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <cstdio>

namespace {

const char* const kPattern = "( videotestsrc pattern=smpte is-live=true "
                             "! video/x-raw,width=320,height=240,framerate=10/1 ! videoconvert "
                             "! openh264enc ! h264parse ! rtph264pay name=pay0 pt=96 config-interval=1 )";

enum class Lock { None, Basic, Digest };

// A camera on a free port; locked: only "kasa" / "1234".
GstRTSPServer* camera(Lock lock)
{
    GstRTSPServer* server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, "127.0.0.1");
    gst_rtsp_server_set_service(server, "0");

    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, kPattern);
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    if (lock != Lock::None) {
        gst_rtsp_media_factory_add_role(factory, "kasa", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN, TRUE,
                                        GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, nullptr);
        // No default token: a client that gives no name is asked for one (401).
        GstRTSPAuth* auth = gst_rtsp_auth_new();
        GstRTSPToken* token = gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "kasa", nullptr);
        if (lock == Lock::Basic) {
            gchar* basic = gst_rtsp_auth_make_basic("kasa", "1234");
            gst_rtsp_auth_add_basic(auth, basic, token);
            g_free(basic);
        } else {
            gst_rtsp_auth_set_supported_methods(auth, GST_RTSP_AUTH_DIGEST);
            gst_rtsp_auth_add_digest(auth, "kasa", "1234", token);
        }
        gst_rtsp_token_unref(token);
        gst_rtsp_server_set_auth(server, auth);
        g_object_unref(auth);
    }
    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(server);
    gst_rtsp_mount_points_add_factory(mounts, "/canli", factory);
    g_object_unref(mounts);

    if (gst_rtsp_server_attach(server, nullptr) == 0) {
        std::fprintf(stderr, "kamera-rtsp-camera: cannot listen on 127.0.0.1\n");
        return nullptr;
    }
    return server;
}

gboolean inputClosed(GIOChannel*, GIOCondition, gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return FALSE;
}

} // namespace

int main(int argc, char* argv[])
{
    gst_init(&argc, &argv);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GstRTSPServer* servers[] = {camera(Lock::None), camera(Lock::Basic), camera(Lock::Digest)};
    for (GstRTSPServer* server : servers)
        if (!server)
            return 1;
    std::printf("%d %d %d\n", gst_rtsp_server_get_bound_port(servers[0]), gst_rtsp_server_get_bound_port(servers[1]),
                gst_rtsp_server_get_bound_port(servers[2]));
    std::fflush(stdout);

    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, GIOCondition(G_IO_HUP | G_IO_ERR | G_IO_IN), inputClosed, loop);
    g_main_loop_run(loop);
    g_io_channel_unref(input);
    for (GstRTSPServer* server : servers)
        g_object_unref(server);
    g_main_loop_unref(loop);
    return 0;
}
