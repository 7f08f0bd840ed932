-- The render mark's workload as a LÖVE developer would draw it: one love.graphics.draw per sprite and
-- per spark. The formulas are those of ../workload.cpp (same pictures, same per-frame transforms).
--   love DIR [--quads full|small] [--filter nearest|linear] [--frames N] [--warmup N]
-- Prints "frame_ms", "mean_ms", "cpu_ms", "draw_calls" and "renderer" like render_mark.

local W, H = 1024, 768
local SPRITES, SPARKS, PICTURES = 2000, 5000, 4
local PICTURE, SPARK = 64, 16
local FRAME = 1 / 60

local function unit(i, k)
  local h = (i * 2654435761 + k * 40503) % 4294967296
  return ((h + math.floor(h / 65536) * (h % 65536) * 1597) % 4294967296) / 4294967296
end

local function disc(size, r, g, b)
  local data = love.image.newImageData(size, size)
  local c = (size - 1) / 2
  data:mapPixel(function(x, y)
    local d = math.sqrt((x - c) ^ 2 + (y - c) ^ 2) / c
    local a = d >= 1 and 0 or math.floor(255 * (1 - d * d))
    return r / 255, g / 255, b / 255, a / 255
  end)
  return love.graphics.newImage(data)
end

local function options(args)
  local o = { quads = "full", filter = "nearest", frames = 300, warmup = 30 }
  local i = 1
  while i <= #args do
    local k, v = args[i], args[i + 1]
    if k == "--quads" then o.quads = v
    elseif k == "--filter" then o.filter = v
    elseif k == "--frames" then o.frames = tonumber(v)
    elseif k == "--warmup" then o.warmup = tonumber(v)
    end
    i = i + 2
  end
  return o
end

function love.run()
  local o = options(love.arg.parseGameArguments(arg))
  local q = o.quads == "full" and 1 or 0.25
  love.graphics.setDefaultFilter(o.filter, o.filter)
  local pictures = {}
  for k = 0, PICTURES - 1 do pictures[k] = disc(PICTURE, 60 + 60 * k, 220 - 40 * k, 90 + 40 * k) end
  local spark = disc(SPARK, 255, 255, 255)

  -- What does not change from frame to frame.
  local sx, sy, sscale, srot, sspin, sr, sb, sa, spic = {}, {}, {}, {}, {}, {}, {}, {}, {}
  for i = 0, SPRITES - 1 do
    spic[i] = math.floor(i * PICTURES / SPRITES)
    sx[i] = 60 + unit(i, 0) * 904
    sy[i] = 60 + unit(i, 1) * 648
    sscale[i] = (0.6 + unit(i, 2)) * q
    srot[i] = unit(i, 3) * 360
    sspin[i] = (unit(i, 4) - 0.5) * 180
    sr[i] = math.floor(155 + 100 * unit(i, 5)) / 255
    sb[i] = math.floor(155 + 100 * unit(i, 6)) / 255
    sa[i] = math.floor(128 + 127 * unit(i, 7)) / 255
  end
  local px, py, pradius, pphase, pspeed, pg, pb = {}, {}, {}, {}, {}, {}, {}
  for j = 0, SPARKS - 1 do
    px[j] = 40 + unit(j, 10) * 944
    py[j] = 40 + unit(j, 11) * 688
    pradius[j] = 10 + unit(j, 12) * 30
    pphase[j] = unit(j, 13) * 6.283185307179586
    pspeed[j] = 1 + unit(j, 14) * 2
    pg[j] = math.floor(200 + 55 * unit(j, 15)) / 255
    pb[j] = math.floor(120 + 100 * unit(j, 16)) / 255
  end

  local g = love.graphics
  local times, calls, cpu = {}, 0, 0
  for f = 0, o.warmup + o.frames - 1 do
    love.event.pump()
    for _ in love.event.poll() do end
    local start, cpuStart = love.timer.getTime(), os.clock()
    g.origin()
    g.clear(0, 0, 0, 1)
    g.setBlendMode("alpha")
    for i = 0, SPRITES - 1 do
      local degrees = math.fmod(srot[i] + sspin[i] * f * FRAME, 360)
      g.setColor(sr[i], 1, sb[i], sa[i])
      g.draw(pictures[spic[i]], sx[i], sy[i], math.rad(degrees), sscale[i], sscale[i], PICTURE / 2, PICTURE / 2)
    end
    g.setBlendMode("add")
    for j = 0, SPARKS - 1 do
      local a = pphase[j] + pspeed[j] * f * FRAME
      local r = pradius[j]
      g.setColor(1, pg[j], pb[j], 1)
      g.draw(spark, px[j] + r * math.cos(a), py[j] + r * math.sin(a), 0, q, q, SPARK / 2, SPARK / 2)
    end
    calls = g.getStats().drawcalls
    g.present()
    if f >= o.warmup then
      times[#times + 1] = (love.timer.getTime() - start) * 1000
      cpu = cpu + (os.clock() - cpuStart) * 1000  -- the whole process's CPU, raster threads included
    end
  end
  local mean = 0
  for _, t in ipairs(times) do mean = mean + t end
  mean = mean / #times
  table.sort(times)
  local name, version, vendor, device = g.getRendererInfo()
  print(string.format("frame_ms %.4f", times[math.floor(#times / 2) + 1]))
  print(string.format("mean_ms %.4f", mean))
  print(string.format("cpu_ms %.4f", cpu / o.frames))
  print(string.format("draw_calls %d", calls))
  print("renderer " .. device)
  io.stdout:flush()
  return function() return 0 end
end
