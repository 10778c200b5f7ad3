// A dragon-headed ship with shields along her side and her oars out.
Shallows(2)
union {
  Foam(0, <.74, 1, .28>) Hull(1.55, .52, .17, .4, Timber * 1.25)
  sphere_sweep {
    linear_spline 5, <-.66, .06, 0>, .04, <-.79, .22, 0>, .042, <-.8, .42, 0>, .036, <-.78, .54, 0>, .05, <-.9, .53, 0>, .028
    Paint(Pine)
  }
  Ball(<-.81, .565, 0>, <.013, .013, .05>, Red)
  #for (Y, .36, .6, .07) cone { <-.77, Y, 0>, .022, <-.69, Y + .05, 0>, 0 Paint(Red) } #end
  sphere_sweep {
    linear_spline 4, <.66, .06, 0>, .04, <.79, .22, 0>, .036, <.81, .4, 0>, .026, <.75, .47, 0>, .02
    Paint(Pine)
  }
  #for (I, -3, 3)
    #declare Side = -(sqrt(1 - pow(I * .14 / .97, 2)) - .6) * .65 - .015;
    Ball(<I * .14, .17, Side>, <.06, .06, .016>, Festive[mod(I + 3, 3)])
    Ball(<I * .14, .17, Side - .014>, .016, Steel)
    #if (I < 3)
      Rod(<I * .14 + .07, .13, Side>, <I * .14 + .15, 0, Side - .26>, .008, Pine)
      Ball(<I * .14 + .15, .004, Side - .26>, <.025, .012, .05>, Pine)
    #end
  #end
  Drum(y * .1, .02, 1.15, Timber)
  Finial(y * 1.25)
  Rod(<0, 1.2, 0>, <-.78, .3, 0>, .004, Cream)
  Rod(<0, 1.2, 0>, <.78, .3, 0>, .004, Cream)
  union {
    Rod(<-.02, 1.08, -.45>, <-.02, 1.08, .45>, .015, Timber)
    sphere {
      <.5, .74, 0>, .66 scale <1, 1, 3>
      clipped_by { box { <-1, .42, -.42>, <0, 1.07, .42> } }
      pigment { gradient z color_map { [.5 srgb Red / 255] [.5 srgb Trim / 255] } scale .24 translate z * .06 }
      finish { diffuse .8 emission .15 }
    }
    rotate -y * 15
  }
  scale 1.08 Put(1.02, 1.08, 0)
}
