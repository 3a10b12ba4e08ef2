#!/usr/bin/env python3
"""QLC+ workspaces (.qxw, the XML QLC+ 4.12 writes) for bench/side_by_side.py, or written to a file
to look at in QLC+ by hand:

    python3 bench/qlc_workspace.py idle|chase512|busy|busyrest [OUT.qxw] [--to 127.0.0.2]

idle: four dimmers, nothing running. chase512: 512 dimmers chased in four steps of 500 ms with
250 ms fades (channel c lit in step c % 4), started with the workspace. busy: the chase, and a
virtual console of 48 level sliders on channels 1 to 48 that follow the channels' levels (two
rows of 24), opened in front; side_by_side.py opens the Fixture Monitor beside it (Ctrl+M).
busyrest: the same screen with nothing running. Output is Art-Net
universe 1, unicast to the address given (127.0.0.2 by default), never a broadcast."""
import sys

SLIDERS = 48
SLIDER_W, SLIDER_H = 50, 210


def appearance(indent):
    pad = " " * indent
    return ("%s<Appearance>\n%s <FrameStyle>Sunken</FrameStyle>\n%s <ForegroundColor>Default</ForegroundColor>\n"
            "%s <BackgroundColor>Default</BackgroundColor>\n%s <BackgroundImage>None</BackgroundImage>\n"
            "%s <Font>Default</Font>\n%s</Appearance>\n" % ((pad,) * 7))


def slider(n):
    """A level slider on channel n of the dimmers (0-based), following the channel's level."""
    x, y = 10 + (n % 24) * SLIDER_W, 10 + (n // 24) * (SLIDER_H + 10)
    return ('  <Slider Caption="%d" WidgetStyle="Slider" InvertedAppearance="false" CatchValues="true">\n'
            '   <WindowState Visible="False" X="%d" Y="%d" Width="%d" Height="%d"/>\n%s'
            '   <SliderMode ValueDisplayStyle="Exact" ClickAndGoType="None" Monitor="true">Level</SliderMode>\n'
            '   <Level LowLimit="0" HighLimit="255" Value="0" Monitor="true">\n'
            '    <Channel Fixture="0">%d</Channel>\n   </Level>\n'
            '   <Playback>\n    <Function>4294967295</Function>\n   </Playback>\n  </Slider>\n'
            % (n + 1, x, y, SLIDER_W, SLIDER_H, appearance(3), n))


def virtual_console(kind):
    if kind not in ("busy", "busyrest"):
        return ""
    return (' <VirtualConsole>\n  <Frame Caption="">\n' + appearance(3) +
            "".join(slider(n) for n in range(SLIDERS)) +
            '  </Frame>\n  <Properties>\n   <Size Width="1260" Height="460"/>\n'
            '   <GrandMaster ChannelMode="Intensity" ValueMode="Reduce" SliderMode="Normal"/>\n'
            '  </Properties>\n </VirtualConsole>\n')


def workspace(kind, to="127.0.0.2"):
    """Dimmers on universe 1 sent by Art-Net to `to`; chase512 and busy chase 512 channels."""
    channels = 4 if kind == "idle" else 512
    steps = []
    for step in range(4):
        values = ",".join("%d,%d" % (c, 255 if c % 4 == step else 0) for c in range(channels))
        steps.append('  <Function ID="%d" Type="Scene" Name="Step %d">\n'
                     '   <Speed FadeIn="0" FadeOut="0" Duration="0"/>\n'
                     '   <FixtureVal ID="0">%s</FixtureVal>\n  </Function>\n' % (step, step + 1, values))
    chaser = ('  <Function ID="10" Type="Chaser" Name="Chase">\n'
              '   <Speed FadeIn="250" FadeOut="250" Duration="500"/>\n'
              '   <Direction>Forward</Direction>\n   <RunOrder>Loop</RunOrder>\n'
              '   <SpeedModes FadeIn="Common" FadeOut="Common" Duration="Common"/>\n' +
              "".join('   <Step Number="%d" FadeIn="0" Hold="0" FadeOut="0">%d</Step>\n' % (s, s) for s in range(4)) +
              '  </Function>\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE Workspace>\n'
            '<Workspace xmlns="http://www.qlcplus.org/Workspace" CurrentWindow="VirtualConsole">\n'
            ' <Creator>\n  <Name>Q Light Controller Plus</Name>\n  <Version>4.12.6</Version>\n'
            '  <Author>ombrelux bench</Author>\n </Creator>\n'
            ' <Engine%s>\n  <InputOutputMap>\n   <BeatGenerator BeatType="Disabled" BPM="0"/>\n'
            '   <Universe Name="Universe 1" ID="0">\n    <Output Plugin="ArtNet" UID="127.0.0.1" Line="0">\n'
            '     <PluginParameters outputIP="%s" outputUni="1" transmitMode="Full"/>\n    </Output>\n'
            '   </Universe>\n  </InputOutputMap>\n'
            '  <Fixture>\n   <Manufacturer>Generic</Manufacturer>\n   <Model>Generic</Model>\n'
            '   <Mode>%d Channel</Mode>\n   <ID>0</ID>\n   <Name>Dimmers</Name>\n   <Universe>0</Universe>\n'
            '   <Address>0</Address>\n   <Channels>%d</Channels>\n  </Fixture>\n%s%s </Engine>\n%s</Workspace>\n'
            % (' Autostart="10"' if kind in ("chase512", "busy") else "", to, channels, channels, "".join(steps), chaser,
               virtual_console(kind)))



def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    to = sys.argv[sys.argv.index("--to") + 1] if "--to" in sys.argv else "127.0.0.2"
    args = [a for a in args if a != to]
    if not args or args[0] not in ("idle", "chase512", "busy", "busyrest"):
        sys.exit(__doc__)
    text = workspace(args[0], to)
    if len(args) > 1:
        open(args[1], "w").write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
